#!/bin/bash
# `cmake --install` into an empty folder, as a clerk's machine gets Shelfmark: the seven binaries,
# the programs' own names as links to the launcher, the sample data where the launcher looks for
# it, the desktop entry and its icon, and manual pages that man shows and groff passes without a
# warning. Every file installed is one of these, and a staged install (DESTDIR) and a second
# install over the first give the same.
# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/lib.sh"

for tool in cmake man groff; do
  command -v "$tool" >/dev/null || { echo "install_test: skipped, no $tool"; exit 77; }
done
build=$(cd "$E2E_BIN/.." && pwd)
source_dir=${SHELFMARK_SOURCE_DIR:-$(cd "$(dirname "$0")/../.." && pwd)}
prefix="$E2E_DIR/prefix"
binaries="bookslip stockroll readreg readslip prn2pdf shelfmark shelfmark-marc"
links="BOOKSLIP STOCKROLL READREG READSLIP"
pages="shelfmark bookslip stockroll readreg readslip prn2pdf shelfmark-marc"

install_into() {  # install_into PREFIX: with DESTDIR as the caller's environment has it
  cmake --install "$build" --prefix "$1" >"$E2E_DIR/install.log" 2>&1 ||
    fail "cmake --install failed: $(tail -5 "$E2E_DIR/install.log")"
}

# Every path below a folder, files and links, one a line, in order.
listing() { (cd "$1" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort); }

expected_listing() {
  {
    for b in $binaries $links; do echo "bin/$b"; done
    for p in $pages; do echo "share/man/man1/$p.1"; done
    echo share/applications/shelfmark.desktop
    echo share/icons/hicolor/scalable/apps/shelfmark.svg
    listing "$source_dir/examples" | sed 's|^|share/shelfmark/examples/|'
  } | LC_ALL=C sort
}

# Each program's name is a relative link that resolves to the launcher of the same folder.
check_links() {  # check_links BIN_FOLDER
  for name in $links; do
    [ -L "$1/$name" ] || fail "$1/$name is no symbolic link"
    expect_eq "$(readlink "$1/$name")" shelfmark "the target of $name"
    expect_eq "$(readlink -f "$1/$name")" "$(readlink -f "$1/shelfmark")" "where $name leads"
  done
}

mkdir -p "$prefix"
install_into "$prefix"
expect_eq "$(listing "$prefix")" "$(expected_listing)" "the files installed"

# ---- the binaries and the links
for b in $binaries; do
  if [ ! -f "$prefix/bin/$b" ] || [ -L "$prefix/bin/$b" ] || [ ! -x "$prefix/bin/$b" ]; then
    fail "bin/$b is no executable file"
  fi
  version=$("$prefix/bin/$b" --version) || fail "the installed $b --version failed"
  [[ "$version" == *"(Shelfmark) "[0-9]* ]] || fail "the installed $b --version says '$version'"
done
check_links "$prefix/bin"

# ---- the sample data, where the launcher looks from its own folder
diff -r "$source_dir/examples" "$prefix/bin/../share/shelfmark/examples" >"$E2E_DIR/diff" ||
  fail "the installed examples differ: $(head -5 "$E2E_DIR/diff")"

# ---- the desktop entry and its icon
entry="$prefix/share/applications/shelfmark.desktop"
for line in "[Desktop Entry]" Type=Application Name=Shelfmark Exec=shelfmark Terminal=true \
    Icon=shelfmark "Categories=Office;"; do
  grep -qxF -- "$line" "$entry" || fail "the desktop entry lacks the line $line"
done
grep -q '^Comment=.' "$entry" || fail "the desktop entry has no comment"
if command -v desktop-file-validate >/dev/null; then
  report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $report"
  expect_eq "$report" "" "what desktop-file-validate says of the entry"
else
  echo "install_test: no desktop-file-validate; the entry's lines checked alone"
fi
icon="$prefix/share/icons/hicolor/scalable/apps/shelfmark.svg"
grep -q '<svg xmlns="http://www.w3.org/2000/svg"' "$icon" || fail "the icon is no SVG"
grep -q 'viewBox=' "$icon" || fail "the icon has no viewBox, so it does not scale"

# ---- the manual pages
man_of() {  # man_of PAGE: the page as man shows it, on one long line per paragraph
  MANWIDTH=200 MAN_DISABLE_SECCOMP=1 LC_ALL=C.UTF-8 man -M "$prefix/share/man" -P cat "$1" 2>&1
}
for page in $pages; do
  source="$prefix/share/man/man1/$page.1"
  shown=$(man_of "$page") || fail "man $page failed: $shown"
  name_line=$(sed -n '/^\.SH NAME/{n;p;q}' "$source" | sed 's/\\-/-/')
  grep -qF -- "$name_line" <<<"$(tr -s ' ' <<<"$shown")" ||
    fail "man $page does not show its NAME line '$name_line': $(head -5 <<<"$shown")"
  warnings=$(groff -man -ww -z "$source" 2>&1) || fail "groff failed on $page.1: $warnings"
  expect_eq "$warnings" "" "groff's warnings on $page.1"
  if command -v mandoc >/dev/null; then
    lint=$(mandoc -T lint -W warning "$source" 2>&1)
    expect_eq "$lint" "" "mandoc's warnings on $page.1"
  fi
  for section in NAME SYNOPSIS DESCRIPTION ENVIRONMENT FILES "EXIT STATUS" "SEE ALSO"; do
    grep -qx "\.SH \"\?$section\"\?" "$source" || fail "$page.1 has no section $section"
  done
  # A page it points to is one of these, or the spooler's own.
  while read -r seen; do
    [[ " $pages lp " == *" $seen "* ]] || fail "$page.1 points to $seen(1), which is not installed"
  done < <(grep -o '^\.BR [a-z0-9]* (1)' "$source" | cut -d' ' -f2)
done

# What the programs' --help names, their pages name too: each variable of the environment, and
# each command word of the launcher.
for program in bookslip stockroll readreg readslip; do
  named=$("$prefix/bin/$program" --help | grep -oE '(SHELFMARK_[A-Z_]+|TMPDIR)' | sort -u)
  for variable in $named; do
    grep -qw "$variable" "$prefix/share/man/man1/$program.1" ||
      fail "$program.1 does not name $variable, which $program --help does"
  done
done
# The tags of the COMMANDS section's items: the line after each .TP, its hyphens as typed (roff
# writes send-patrons as send\-patrons).
commands=$(sed -n '/^\.SH COMMANDS/,/^\.SH [^C]/p' "$prefix/share/man/man1/shelfmark.1" |
  awk '/^\.TP/ {getline; print}' | sed 's/\\-/-/g')
words=$("$prefix/bin/shelfmark" --help | sed -n '/^Commands:/,/^$/p' |
  awk 'NR > 1 && NF {print $1}')
for word in $words; do
  grep -qw -- "$word" <<<"$commands" || fail "shelfmark.1 does not describe the command $word"
done

# ---- a second install over the first, and one staged under DESTDIR
install_into "$prefix"
expect_eq "$(listing "$prefix")" "$(expected_listing)" "the files after a second install"
check_links "$prefix/bin"
stage="$E2E_DIR/stage"
staged_prefix="/shelfmark-staged-$$"  # a folder no machine has
DESTDIR="$stage" install_into "$staged_prefix"
expect_eq "$(listing "$stage$staged_prefix")" "$(expected_listing)" "the files staged under DESTDIR"
check_links "$stage$staged_prefix/bin"
[ -e "$staged_prefix" ] && fail "the staged install wrote to $staged_prefix itself"

echo "install_test: all passed"
