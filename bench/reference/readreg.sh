#!/bin/sh
# The reference for READREG's patron list: one awk pass formatting the patrons of PATRONS in
# file order as their four-line entries, eleven to a page under the heading, and the total,
# appended to PRINTER.
#
#   readreg.sh PATRONS PRINTER
set -eu
export LC_ALL=C
awk -F'"?,"?' '
function heading() { printf "%s%24s%s\r\n\r\n", (pages++ ? "\f\r\n" : ""), "", "ALPHABETIC LIST OF PATRONS" }
BEGIN { heading() }
{
  sub(/^"/, "", $1); sub(/"\r?$/, "", $9)
  if (n && n % 11 == 0) heading()
  printf "    %-35s%-10s%s\r\n", $1 ", " $2, $3, $4
  printf "    %s,\r\n", $5
  printf "    %s, %s   %d \r\n", $6, $7, $8
  printf "    %s\r\n\r\n", $9
  n++
}
END { printf "    %d total library cardholders.\r\n\f\r\n", n }' "$1" >> "$2"
