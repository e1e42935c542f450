#!/bin/bash
# What killed runs left: READREG at its start removes the temporary files of processes that are
# gone from the drives A:, B: and C: and from the folder its PDF jobs are drawn in (a PDF folder
# named, the default one in the Shelfmark folder, the temporary folder for the spooler's PDF
# jobs), and keeps those of a running process and every other file.
# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/lib.sh"

sh -c 'exit 0' &
gone=$!
wait "$gone"
alive=$$  # this script's own process, running while READREG starts
export TMPDIR="$E2E_DIR/tmp"

# Each destination and the folder its PDF jobs are drawn in.
for case in "pdf:$E2E_DIR/Printed|$E2E_DIR/Printed" "|$SHELFMARK_HOME/Printed" "lp-pdf|$TMPDIR"; do
  export SHELFMARK_PRINTER="${case%%|*}"
  pdf="${case#*|}"
  mkdir -p "$pdf"
  stale=("$SHELFMARK_DRIVE_A/.sort-$gone-0.tmp" "$SHELFMARK_DRIVE_B/.copy-$gone-1.tmp"
         "$E2E_WORK/.sort-$gone-2.tmp" "$pdf/.pdf-$gone-0.tmp")
  kept=("$SHELFMARK_DRIVE_A/.copy-$alive-0.tmp" "$pdf/.pdf-$alive-1.tmp"
        "$E2E_WORK/PATRON.DAT" "$E2E_WORK/sort-$gone-3.tmp" "$pdf/CARDS.PDF")
  for file in "${stale[@]}" "${kept[@]}"; do echo x > "$file"; done

  e2e_tmux kill-server 2>/dev/null
  e2e_start readreg
  answer "Enter a number for choice." 3
  expect_eq "$(e2e_wait_exit)" 0 "exit status with '$SHELFMARK_PRINTER'"
  for file in "${stale[@]}"; do [ -e "$file" ] && fail "$file was left with '$SHELFMARK_PRINTER'"; done
  for file in "${kept[@]}"; do [ -e "$file" ] || fail "$file was removed with '$SHELFMARK_PRINTER'"; done
  rm -f "${kept[@]}"
done

echo "leftovers_test: all passed"
