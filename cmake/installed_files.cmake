# What `cmake --install BUILD --prefix PREFIX` gives a clerk beside the binaries (which each
# program's folder installs): the programs' own names as links to the launcher, the sample data,
# the desktop entry and its icon, and the manual pages. The folders are GNUInstallDirs' (bin,
# share, share/man unless set otherwise).

# BOOKSLIP, STOCKROLL, READREG and READSLIP are `shelfmark` under another name: started so, the
# launcher starts that program with C: at $SHELFMARK_HOME/C, so that the farewell's "To restart,
# type BOOKSLIP and Enter." works as written. Relative links, so that a staged install
# (DESTDIR) or a moved prefix keeps them whole; made at install time, when the prefix is known.
if(IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}")
  set(shelfmark_link_folder "${CMAKE_INSTALL_BINDIR}")
else()
  set(shelfmark_link_folder "\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}")
endif()
install(CODE "
  foreach(name BOOKSLIP STOCKROLL READREG READSLIP)
    set(link \"\$ENV{DESTDIR}${shelfmark_link_folder}/\${name}\")
    message(STATUS \"Installing: \${link} -> shelfmark\")
    file(CREATE_LINK shelfmark \"\${link}\" SYMBOLIC)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${link}\")
  endforeach()
")

# The launcher finds them at ../share/shelfmark/examples from its own folder.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/examples/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/shelfmark/examples)

install(FILES ${CMAKE_SOURCE_DIR}/desktop/shelfmark.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/desktop/shelfmark.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(SHELFMARK_MAN_PAGES shelfmark bookslip stockroll readreg readslip prn2pdf shelfmark-marc)
foreach(page ${SHELFMARK_MAN_PAGES})
  install(FILES ${CMAKE_SOURCE_DIR}/man/${page}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
