#!/bin/bash
# What killed runs left: READREG at its start removes the temporary files of processes that are
# gone from the drives A:, B: and C: and from the PDF folder, and keeps those of a running
# process and every other file.
# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/lib.sh"

export SHELFMARK_PRINTER="pdf:$E2E_DIR/Printed"
pdf="$E2E_DIR/Printed"
mkdir -p "$pdf"
sh -c 'exit 0' &
gone=$!
wait "$gone"
alive=$$  # this script's own process, running while READREG starts

stale=("$SHELFMARK_DRIVE_A/.sort-$gone-0.tmp" "$SHELFMARK_DRIVE_B/.copy-$gone-1.tmp"
       "$E2E_WORK/.sort-$gone-2.tmp" "$pdf/.CARDS.PDF-$gone-0.tmp")
kept=("$SHELFMARK_DRIVE_A/.copy-$alive-0.tmp" "$pdf/.CARDS.PDF-$alive-1.tmp"
      "$E2E_WORK/PATRON.DAT" "$E2E_WORK/sort-$gone-3.tmp" "$pdf/CARDS.PDF")
for file in "${stale[@]}" "${kept[@]}"; do echo x > "$file"; done

e2e_start readreg
answer "Enter a number for choice." 3
expect_eq "$(e2e_wait_exit)" 0 "exit status"
for file in "${stale[@]}"; do [ -e "$file" ] && fail "$file was left"; done
for file in "${kept[@]}"; do [ -e "$file" ] || fail "$file was removed"; done

echo "leftovers_test: all passed"
