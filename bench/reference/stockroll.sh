#!/bin/sh
# The reference for STOCKROLL's report, the same work done by a shell pipeline: one awk pass
# takes the Dewey-number and the letter-code records of REGISTER into two work files, each is
# sorted by `LC_ALL=C sort -f`, and fourteen awk passes, one per section, filter a work file
# and print its two-line entries with a heading on every sheet, appended to PRINTER.
#
#   stockroll.sh REGISTER WORKDIR PRINTER
set -eu
register=$1 work=$2 printer=$3
export LC_ALL=C

awk -F'","' -v dew="$work/dew" -v aut="$work/aut" '
{
  sub(/^"/, "", $1); sub(/"\r?$/, "", $11)
  line = $4 "\t" $5 "\t" $6 "\t" $7 "\t" $8 "\t" $9 "\t" $10 "\t" $11
  if ($2 ~ /^[0-9]/) print $2 "\t" $1 "\t" line > dew
  else print $1 "\t" $2 "\t" line > aut
}' "$register"
sort -f -S 64M -o "$work/dew.sorted" "$work/dew"
sort -f -S 64M -o "$work/aut.sorted" "$work/aut"

# A section: its work file, R mark, audience (A adult, JY juvenile or young adult, J, Y, any),
# code rule (is, notb, any) and code, and its title.
section() {
  awk -F'\t' -v dewey="$1" -v mark="$2" -v aud="$3" -v rule="$4" -v code="$5" -v title="$6" '
  function heading() { printf "%s%s\r\n\r\n", (pages++ ? "\f\r\n" : ""), title; lines = 2 }
  BEGIN { heading() }
  {
    if (dewey) { cat = $1; au = $2 } else { au = $1; cat = $2 }
    if (mark != "" && $3 != mark) next
    if (aud == "A" && ($4 == "J" || $4 == "YA")) next
    if (aud == "JY" && $4 != "J" && $4 != "YA") next
    if (aud == "J" && $4 != "J") next
    if (aud == "Y" && $4 != "YA") next
    if (rule == "is" && cat != code) next
    if (rule == "notb" && substr(cat, 1, 1) == "B") next
    if (lines >= 56) heading()
    printf "%-12s%-30s%-20s%s\r\n", cat, substr(au, 1, 28), substr($9, 1, 18), $10
    printf "     %s - %s   %s %s  %s\r\n\r\n", $5, $6, $7, $8, $3
    lines += 3; n++
  }
  END { printf "\r\n%d listed.\r\n\f\r\n", n }' "$7" >> "$printer"
}
d=$work/dew.sorted a=$work/aut.sorted
section 0 "" A is B "ADULT BIOGRAPHY" "$a"
section 0 "" JY is B "JUVENILE AND YOUNG ADULT BIOGRAPHY" "$a"
section 1 NW any any "" "REGIONAL (NORTHWEST) NON-FICTION" "$d"
section 1 R any any "" "REFERENCE" "$d"
section 1 "" A any "" "ADULT NON-FICTION" "$d"
section 0 "" A notb "" "ADULT FICTION" "$a"
section 0 NW any notb "" "NORTHWEST REGIONAL FICTION" "$a"
section 0 LP any any "" "LARGE PRINT BOOKS" "$a"
section 1 "" J any "" "JUVENILE NON-FICTION" "$d"
section 0 "" Y notb "" "YOUNG ADULT FICTION" "$a"
section 0 "" J notb "" "JUVENILE FICTION" "$a"
section 0 "" J is BE "JUVENILE PICTURE BOOKS" "$a"
section 0 "" J is BR "JUVENILE BASIC READER" "$a"
section 0 V any any "" "VHS CASSETTES" "$a"
