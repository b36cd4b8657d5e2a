#!/usr/bin/env bash
# Draws the program icon: a pocket calculator with a lime display and coloured keys,
# as 256, 64, 48, 40, 32, 24, 20 and 16 pixel images in one .ico file: the sizes
# Windows asks for at 100 % to 250 % (the small icon of the tray and title bar: 16, 20, 24,
# 32, 40; the large one: 32, 40, 48, 64) and in Explorer's large views (256, which the
# file stores as PNG).
# Usage: icon.sh CONVERT OUTFILE
#
# Each size is drawn on its own pixel grid (coordinates are inclusive pixels), since a
# scaled-down large drawing blurs the keys at the small sizes.
set -euo pipefail
convert=$1
out=$2

readonly OUTLINE='#1C2024' FACE='#586068' DISPLAY='#101010' LIT='#00FF00'
readonly MEMORY='#3050D0' CLEAR='#E02020' DIGIT='#F4F4F4' OPERATOR='#F0E000' EQUALS='#40E040'

# keypad X0 Y0 STEP_X STEP_Y WIDTH HEIGHT COLUMNS COLOURS...: one key per colour, row by row.
keypad() {
  local x0=$1 y0=$2 step_x=$3 step_y=$4 width=$5 height=$6 columns=$7 mvg="" k=0 x y
  shift 7
  for colour in "$@"; do
    x=$((x0 + (k % columns) * step_x))
    y=$((y0 + (k / columns) * step_y))
    mvg+=" fill $colour rectangle $x,$y $((x + width - 1)),$((y + height - 1))"
    k=$((k + 1))
  done
  echo "$mvg"
}

size256="fill $OUTLINE roundrectangle 32,4 223,251 20,20 fill $FACE roundrectangle 36,8 219,247 18,18
  fill $DISPLAY rectangle 52,24 203,84
  fill $LIT rectangle 132,40 141,67 rectangle 152,40 161,67 rectangle 172,40 181,67
  $(keypad 52 108 38 33 32 28 4 \
      $MEMORY $MEMORY $CLEAR $CLEAR  $DIGIT $DIGIT $DIGIT $OPERATOR \
      $DIGIT $DIGIT $DIGIT $OPERATOR $DIGIT $DIGIT $DIGIT $EQUALS)"

size64="fill $OUTLINE roundrectangle 8,1 55,62 6,6 fill $FACE roundrectangle 9,2 54,61 5,5
  fill $DISPLAY rectangle 13,6 50,21
  fill $LIT rectangle 33,10 35,17 rectangle 38,10 40,17 rectangle 43,10 45,17
  $(keypad 13 27 9 8 8 7 4 \
      $MEMORY $MEMORY $CLEAR $CLEAR  $DIGIT $DIGIT $DIGIT $OPERATOR \
      $DIGIT $DIGIT $DIGIT $OPERATOR $DIGIT $DIGIT $DIGIT $EQUALS)"

size48="fill $OUTLINE roundrectangle 6,1 41,46 5,5 fill $FACE roundrectangle 7,2 40,45 4,4
  fill $DISPLAY rectangle 10,5 36,16
  fill $LIT rectangle 25,8 26,13 rectangle 29,8 30,13 rectangle 33,8 34,13
  $(keypad 10 20 7 6 6 5 4 \
      $MEMORY $MEMORY $CLEAR $CLEAR  $DIGIT $DIGIT $DIGIT $OPERATOR \
      $DIGIT $DIGIT $DIGIT $OPERATOR $DIGIT $DIGIT $DIGIT $EQUALS)"

size40="fill $OUTLINE roundrectangle 5,1 34,38 4,4 fill $FACE roundrectangle 6,2 33,37 3,3
  fill $DISPLAY rectangle 8,4 31,13
  fill $LIT rectangle 21,7 22,10 rectangle 25,7 26,10 rectangle 29,7 30,10
  $(keypad 8 17 6 5 5 4 4 \
      $MEMORY $MEMORY $CLEAR $CLEAR  $DIGIT $DIGIT $DIGIT $OPERATOR \
      $DIGIT $DIGIT $DIGIT $OPERATOR $DIGIT $DIGIT $DIGIT $EQUALS)"

size32="fill $OUTLINE roundrectangle 4,0 27,31 3,3 fill $FACE roundrectangle 5,1 26,30 3,3
  fill $DISPLAY rectangle 7,3 25,10
  fill $LIT rectangle 17,5 17,8 rectangle 20,5 20,8 rectangle 23,5 23,8
  $(keypad 7 13 5 4 4 3 4 \
      $MEMORY $MEMORY $CLEAR $CLEAR  $DIGIT $DIGIT $DIGIT $OPERATOR \
      $DIGIT $DIGIT $DIGIT $OPERATOR $DIGIT $DIGIT $DIGIT $EQUALS)"

size24="fill $OUTLINE roundrectangle 2,0 21,23 2,2 fill $FACE roundrectangle 3,1 20,22 2,2
  fill $DISPLAY rectangle 5,2 19,7
  fill $LIT rectangle 11,4 11,5 rectangle 14,4 14,5 rectangle 17,4 17,5
  $(keypad 5 10 4 3 3 2 4 \
      $MEMORY $MEMORY $CLEAR $CLEAR  $DIGIT $DIGIT $DIGIT $OPERATOR \
      $DIGIT $DIGIT $DIGIT $OPERATOR $DIGIT $DIGIT $DIGIT $EQUALS)"

size20="fill $OUTLINE roundrectangle 2,0 17,19 2,2 fill $FACE rectangle 3,1 16,18
  fill $DISPLAY rectangle 5,2 15,6 fill $LIT rectangle 10,4 10,4 rectangle 12,4 12,4 rectangle 14,4 14,4
  $(keypad 5 9 3 3 2 2 4 \
      $MEMORY $MEMORY $CLEAR $CLEAR  $DIGIT $DIGIT $DIGIT $OPERATOR \
      $DIGIT $DIGIT $DIGIT $EQUALS)"

size16="fill $OUTLINE rectangle 3,0 12,15 rectangle 2,1 13,14 fill $FACE rectangle 3,1 12,14
  fill $DISPLAY rectangle 4,2 11,4 fill $LIT rectangle 8,3 10,3
  $(keypad 4 6 3 3 2 2 3 $MEMORY $MEMORY $CLEAR $DIGIT $DIGIT $OPERATOR $DIGIT $DIGIT $EQUALS)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The 256 pixel image as PNG (without the clock in its chunks), the others as bitmaps of 16
# colours with a transparency mask: the drawing has ten colours and no partly transparent
# pixel, so nothing is lost, and the file stays small.
"$convert" +antialias -size 256x256 xc:none -draw "$size256" +set date:create +set date:modify \
  -define png:exclude-chunks=date,time "PNG32:$work/256.png"
"$convert" +antialias \
  \( -size 64x64 xc:none -draw "$size64" -type PaletteAlpha \) \
  \( -size 48x48 xc:none -draw "$size48" -type PaletteAlpha \) \
  \( -size 40x40 xc:none -draw "$size40" -type PaletteAlpha \) \
  \( -size 32x32 xc:none -draw "$size32" -type PaletteAlpha \) \
  \( -size 24x24 xc:none -draw "$size24" -type PaletteAlpha \) \
  \( -size 20x20 xc:none -draw "$size20" -type PaletteAlpha \) \
  \( -size 16x16 xc:none -draw "$size16" -type PaletteAlpha \) \
  +set date:create +set date:modify "ICO:$work/small.ico"

# One file of both: the PNG's entry first (width and height 0 mean 256), then the
# bitmaps', each image's offset moved past the added entry and the PNG.
python3 - "$work/256.png" "$work/small.ico" "$out" <<'PY'
import struct, sys
png = open(sys.argv[1], "rb").read()
ico = open(sys.argv[2], "rb").read()
reserved, kind, count = struct.unpack_from("<HHH", ico, 0)
assert (reserved, kind) == (0, 1), "no icon file"
header = struct.pack("<HHH", 0, 1, count + 1)
first = 6 + 16 * (count + 1)
entries = [struct.pack("<BBBBHHII", 0, 0, 0, 0, 1, 32, len(png), first)]
for n in range(count):
    *fields, size, offset = struct.unpack_from("<BBBBHHII", ico, 6 + 16 * n)
    entries.append(struct.pack("<BBBBHHII", *fields, size, offset + 16 + len(png)))
open(sys.argv[3], "wb").write(header + b"".join(entries) + png + ico[6 + 16 * count:])
PY
