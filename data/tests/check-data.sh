#!/usr/bin/env bash
# Checks the generated data files in the program folder for faults the programs would trip over,
# and that generating them again gives the same bytes.
# Usage: check-data.sh DATA_SOURCE_DIR STAGE_DIR ICON CONVERT CHMCMD
set -uo pipefail
src=$1
stage=$2
icon=$3
convert=$4
chmcmd=$5
. "$src/chmfile.sh"

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Bytes of FILE from OFFSET, COUNT of them, as "%02x" words.
hex() { od -An -tx1 -v -j "$2" -N "$3" "$1" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'; }

# --- Flags: 41 x 22, 24-bit BMP3 without compression, no pure blue, all different,
# and each country's flag at its index (a colour that only the right flag has there).
flag_samples=(
  # index x,y  colour (RRGGBB)
  "0 1,1 003399" "0 20,11 003399"
  "1 2,11 000000" "1 20,11 FDDA24" "1 38,11 EF3340"
  "2 20,2 000000" "2 20,11 DD0000" "2 20,19 FFCE00"
  "3 13,11 002F6C" "3 30,3 FFFFFF"
  "4 2,11 002395" "4 20,11 FFFFFF" "4 38,11 ED2939"
  "5 2,11 169B62" "5 38,11 FF883E"
  "6 2,11 009246" "6 38,11 CE2B37"
  "7 20,2 EF3340" "7 20,19 00A3E0"
  "8 20,2 AE1C28" "8 20,19 21468B"
  "9 20,2 C8102E" "9 20,11 FFFFFF" "9 20,19 C8102E"
  "10 2,2 006600" "10 38,2 FF0000"
  "11 30,2 AA151B" "11 30,11 F1BF00"
  "12 13,1 012169" "12 20,11 C8102E" "12 27,20 012169"
  "13 2,2 FFFFFF" "13 20,11 BC002D"
  "14 0,11 3C3B6E" "14 38,1 B22234" "14 38,2 FFFFFF"
  "15 20,1 0D5EAF" "15 20,3 FFFFFF" "15 2,6 FFFFFF"
  "16 30,3 FFFFFF" "16 30,11 005DA4" "16 30,19 ED1C24" "16 10,8 FFFFFF"
  "17 2,2 FFFFFF" "17 19,10 D57800" "17 16,16 4E5B31"
  "18 2,11 FFFFFF" "18 38,11 CF142B" "18 4,4 C0C0C0"
  "19 30,11 0B4EA2" "19 12,6 FFFFFF" "19 30,19 EE1C25"
  "20 20,2 0072CE" "20 20,11 000000" "20 20,19 FFFFFF"
  "21 20,2 9E3039" "21 20,11 FFFFFF" "21 20,19 9E3039"
  "22 20,2 FDB913" "22 20,11 006A44" "22 20,19 C1272D"
  "23 2,2 FF0000" "23 2,19 171796" "23 17,6 FF0000"
  "24 20,2 FFFFFF" "24 20,11 00966E" "24 20,19 D62612"
)
for index in $(seq 0 24); do
  bmp=$stage/images/$index.bmp
  [ -f "$bmp" ] || { fail "$bmp missing"; continue; }
  # BITMAPFILEHEADER "BM"; BITMAPINFOHEADER of 40 bytes: width 41, height 22, 1 plane, 24 bits, BI_RGB.
  header="$(hex "$bmp" 0 2) $(hex "$bmp" 14 16) $(hex "$bmp" 30 4)"
  [ "$header" = "42 4d 28 00 00 00 29 00 00 00 16 00 00 00 01 00 18 00 00 00 00 00" ] ||
    fail "$bmp is not a 41 x 22 24-bit uncompressed BMP3 (header $header)"
  # Rows are stored bottom-up, 41 * 3 bytes padded to 124. Print "x y RRGGBB" for every pixel.
  pixels=$(od -An -tu1 -v -j 54 "$bmp" | awk '
    { for (i = 1; i <= NF; i++) b[n++] = $i }
    END { for (y = 0; y < 22; y++) for (x = 0; x < 41; x++) {
            o = (21 - y) * 124 + x * 3
            printf "%d %d %02X%02X%02X\n", x, y, b[o + 2], b[o + 1], b[o] } }')
  blue=$(grep -c ' 0000FF$' <<<"$pixels")
  [ "$blue" -eq 0 ] || fail "$bmp has $blue pure blue pixels, which the calculator draws transparent"
  for sample in "${flag_samples[@]}"; do
    read -r at xy colour <<<"$sample"
    [ "$at" = "$index" ] || continue
    got=$(grep "^${xy/,/ } " <<<"$pixels" | cut -d' ' -f3)
    [ "$got" = "$colour" ] || fail "$bmp at $xy is $got, not $colour"
  done
done
duplicates=$(cd "$stage/images" && md5sum ./*.bmp | sort | uniq -D -w 32 | awk '{print $2}' | tr '\n' ' ')
[ -z "$duplicates" ] || fail "identical flags: $duplicates"

# --- quib.gif: an animation of several frames of about 98 x 89 that says how often it loops.
gif=$stage/quib.gif
frames=$("$convert" "$gif" -format '%W %H %w %h %T\n' info: 2>/dev/null)
count=$(grep -c . <<<"$frames")
[ "$count" -ge 4 ] || fail "$gif has $count frames"
while read -r canvas_w canvas_h w h delay; do
  [ "$canvas_w $canvas_h" = "98 89" ] || fail "$gif canvas is $canvas_w x $canvas_h"
  { [ "$w" -le 98 ] && [ "$h" -le 89 ]; } || fail "$gif frame of $w x $h exceeds the canvas"
  { [ "$delay" -ge 5 ] && [ "$delay" -le 500 ]; } || fail "$gif frame delay of $delay hundredths"
done <<<"$frames"
# The NETSCAPE2.0 application block: sub-block of 3 bytes, id 1, loop count (0 = forever).
loop_at=$(grep -obUa 'NETSCAPE2.0' "$gif" | head -n 1 | cut -d: -f1)
if [ -z "$loop_at" ]; then
  fail "$gif has no loop count"
else
  [ "$(hex "$gif" $((loop_at + 11)) 5)" = "03 01 00 00 00" ] || fail "$gif does not loop forever"
fi

# --- quibcalc.ini: 43 lines ending in CR LF, values where the readers cut them out.
ini=$stage/quibcalc.ini
crlf=$(grep -c $'\r$' "$ini")
lines=$(wc -l <"$ini")
if ! { [ "$lines" -eq 43 ] && [ "$crlf" -eq 43 ] && [ "$(tail -c 2 "$ini" | od -An -tx1 | tr -d ' ')" = 0d0a ]; }; then
  fail "$ini has $lines lines, $crlf of them ending in CR LF; 43 CR LF lines expected"
fi
[ "$(tr -d '\r\n' <"$ini" | LC_ALL=C grep -c '[^ -~]')" -eq 0 ] || fail "$ini holds bytes beyond printable ASCII"
int32='(-?[0-9]+)'
ini_layout=(
  '\[currency\]' '(2[0-4]|1[0-9]|[0-9])' '' '\[Colors\]'
  "NumButt1=$int32" "NumButt2=$int32" "NumButt3=$int32"
  "CalButt1=$int32" "CalButt2=$int32" "CalButt3=$int32"
  "MemButt1=$int32" "MemButt2=$int32" "MemButt3=$int32"
  "CleButt1=$int32" "CleButt2=$int32" "CleButt3=$int32"
  '' '\[Kurse\]' 'EUR=1000000'
  # The rates fixed when the national currencies joined the Euro, in millionths.
  'BEF=40339900' 'DEM=1955830' 'FIM=5945730' 'FRF=6559570' 'IEP=787564' 'ITL=1936270000'
  'LXF=40339900' 'NLG=2203710' 'ATS=13760300' 'PTE=200482000' 'ESP=166386000'
  'GBP=([1-9][0-9]*)' 'JPY=([1-9][0-9]*)' 'USD=([1-9][0-9]*)'
  'GRD=340750000' 'SIT=239640000' 'CYP=585274' 'MTL=429300' 'SKK=30126000'
  'EEK=15646600' 'LVL=702804' 'LTL=3452800' 'HRK=7534500' 'BGN=1955830'
)
number=0
while IFS= read -r line; do
  line=${line%$'\r'}
  pattern=${ini_layout[number]:-}
  number=$((number + 1))
  if ! [[ $line =~ ^${pattern}$ ]]; then
    fail "$ini line $number is \"$line\", expected /$pattern/"
  elif [ -n "${BASH_REMATCH[1]:-}" ]; then
    value=${BASH_REMATCH[1]}
    { [ "${#value}" -le 11 ] && ((value >= -2147483648 && value <= 2147483647)); } ||
      fail "$ini line $number: $value is no signed 32-bit integer"
  fi
done <"$ini"

# --- pos.ini: section TPosSave with the designed window place.
pos=$stage/pos.ini
expected_pos=$'[TPosSave]\r\nTop=132\r\nLeft=529\r\nWidth=103\r\nHeight=217\r\n'
[ "$(cat "$pos"; echo .)" = "$expected_pos." ] || fail "$pos is not the window place 529, 132, 103 x 217 in CR LF lines"

# --- Quibcalc.chm: a compiled help file with its title, contents and start page, and every page.
chm=$stage/Quibcalc.chm
if records=$(chm_system_records "$chm"); then
  # The #SYSTEM text record of CODE, without its closing NUL.
  system_text() {
    local at size
    read -r at size < <(awk -v code="$1" '$2 == code { print $1, $3 }' <<<"$records")
    [ -n "${at:-}" ] && head -c $((at + size - 1)) "$chm" | tail -c $((size - 1))
  }
  [ "$(system_text 3)" = "QuibCalculator Help" ] || fail "$chm title is \"$(system_text 3)\""
  [ "$(system_text 2)" = "index.html" ] || fail "$chm start page is \"$(system_text 2)\""
  [ "$(system_text 0)" = "contents.hhc" ] || fail "$chm contents file is \"$(system_text 0)\""
  for page in $(sed -n '/^\[FILES\]/,/^\[/{/^[a-z].*\.html/p}' "$src/help/Quibcalc.hhp" | tr -d '\r') contents.hhc; do
    grep -qa "/$page" "$chm" || fail "$chm lacks $page"
  done
else
  fail "$chm is no readable CHM file"
fi

# --- ReadMe.doc: the RTF document, whole.
doc=$stage/ReadMe.doc
[ "$(head -c 6 "$doc")" = '{\rtf1' ] || fail "$doc does not start with {\\rtf1"
depth=$(sed 's/\\[\\{}]//g' "$doc" | tr -cd '{}' | awk '{ d = 0; for (i = 1; i <= length($0); i++) {
  d += substr($0, i, 1) == "{" ? 1 : -1; if (d <= 0 && i < length($0)) { print "early"; exit } } print d }')
[ "$depth" = 0 ] || fail "$doc braces do not close as one group ($depth)"

# --- The icon: 256 (a PNG of 32 bits), 64, 48, 40, 32, 24, 20 and 16 pixel images (bitmaps of
# 4 bits, with a transparency mask).
# ICONDIR: reserved 0, type 1, count 8; each 16-byte entry: width, height (0 for 256),
# colours, 0, planes, bits, size, offset.
[ "$(hex "$icon" 0 6)" = "00 00 01 00 08 00" ] || fail "$icon is no icon file of eight images"
sizes=""
for entry in 0 1 2 3 4 5 6 7; do
  sizes+="$(hex "$icon" $((6 + entry * 16)) 2) $(hex "$icon" $((12 + entry * 16)) 2); "
done
[ "$sizes" = "00 00 20 00; 40 40 04 00; 30 30 04 00; 28 28 04 00; 20 20 04 00; 18 18 04 00; 14 14 04 00; 10 10 04 00; " ] ||
  fail "$icon images (width height bits): $sizes"
png_offset=$(od -An -tu4 -j 18 -N 4 "$icon" | tr -d ' ')
[ "$(hex "$icon" "$png_offset" 8)" = "89 50 4e 47 0d 0a 1a 0a" ] || fail "$icon: the 256 pixel image is no PNG"

# --- Generating again gives the same bytes (no clock or build path in any file).
again=$(mktemp -d)
trap 'rm -rf "$again"' EXIT
if ! { bash "$src/flags.sh" "$convert" "$again/images" &&
  bash "$src/quib-gif.sh" "$convert" "$again/quib.gif" &&
  bash "$src/icon.sh" "$convert" "$again/quib.ico" &&
  bash "$src/chm.sh" "$chmcmd" "$src/help/Quibcalc.hhp" "$again/help/Quibcalc.chm"; }; then
  fail "generating the data files again failed"
fi
for file in $(seq -f 'images/%g.bmp' 0 24) quib.gif; do
  cmp -s "$again/$file" "$stage/$file" || fail "$file differs when generated again"
done
cmp -s "$again/help/Quibcalc.chm" "$chm" || fail "Quibcalc.chm differs when generated again"
cmp -s "$again/quib.ico" "$icon" || fail "quib.ico differs when generated again"
for pair in quibcalc.ini:quibcalc.ini pos.ini:pos.ini ReadMe.rtf:ReadMe.doc; do
  cmp -s "$src/${pair%%:*}" "$stage/${pair#*:}" || fail "${pair#*:} is no copy of ${pair%%:*}"
done

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all data files fine"
