#!/bin/bash
# tools/load-samples: the sample files copied into a fresh Shelfmark folder; into one that holds
# a file already, the others copied and that one kept, named as skipped.
# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/lib.sh"

source_dir=$(cd "$(dirname "$0")/../.." && pwd)
load="$source_dir/tools/load-samples"

said=$("$load") || fail "load-samples failed on a fresh folder"
expect_eq "$said" "loaded 5 sample files into $SHELFMARK_HOME, skipped 0 that exist" \
  "load-samples on a fresh folder"
diff -r "$source_dir/examples" "$SHELFMARK_HOME" || fail "the samples are not copied as they are"

other="$E2E_DIR/other"
mkdir -p "$other/A"
printf 'the clerk'"'"'s own\r\n' > "$other/A/ACCESS.DAT"
cp "$other/A/ACCESS.DAT" "$E2E_DIR/own"
said=$("$load" "$other") || fail "load-samples failed beside a file of the clerk's"
expect_eq "$said" "skipped $other/A/ACCESS.DAT: it exists (remove it first to load the sample)
loaded 4 sample files into $other, skipped 1 that exist" "load-samples beside a file"
cmp -s "$other/A/ACCESS.DAT" "$E2E_DIR/own" || fail "a file that existed was overwritten"
cmp -s "$other/B/PATRON.DAT" "$source_dir/examples/B/PATRON.DAT" || fail "B:PATRON.DAT not loaded"

echo "load_samples_test: all passed"
