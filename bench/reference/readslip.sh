#!/bin/sh
# The reference for READSLIP: one awk pass printing the alphabetic and the numeric filecard
# (18 lines each) of every patron of NEW, appended to PRINTER; then the transfer: NEW appended
# to MASTER, MASTER sorted by `LC_ALL=C sort -f` into its place and copied to COPY.
#
#   readslip.sh NEW MASTER COPY PRINTER
set -eu
export LC_ALL=C
awk -F'"?,"?' '
function gap(k) { while (k-- > 0) printf "\r\n" }
{
  sub(/^"/, "", $1); sub(/"\r?$/, "", $9)
  printf "       %-37s%s\r\n       %-37s%s\r\n", $1 "," $2, $3, $5, $4
  printf "       %s, %s %d \r\n       %s\r\n", $6, $7, $8, $9
  gap(12); printf "       ALPHABETIC\r\n\r\n"
  printf "       %s %s\r\n       %s, %s\r\n       %s\r\n", $3, $4, $1, $2, $5
  printf "       %s, %s %d \r\n       %s\r\n", $6, $7, $8, $9
  gap(11); printf "       NUMERIC\r\n\r\n"
}' "$1" >> "$4"
cat "$1" >> "$2"
sort -f -S 64M -o "$2" "$2"
cp "$2" "$3"
