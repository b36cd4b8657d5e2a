#!/usr/bin/env bash
# Draws the program icon: a pocket calculator with a lime display and coloured keys,
# as 48, 32, 24 and 16 pixel images with alpha in one .ico file: 16 and 24 are the small
# icon (the tray's) at 100 % and 150 %, 32 and 48 the large one.
# Usage: icon.sh CONVERT OUTFILE
#
# Each size is drawn on its own pixel grid (coordinates are inclusive pixels), since a
# scaled-down 48 pixel drawing blurs the keys at 16 and 32.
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

size48="fill $OUTLINE roundrectangle 6,1 41,46 5,5 fill $FACE roundrectangle 7,2 40,45 4,4
  fill $DISPLAY rectangle 10,5 36,16
  fill $LIT rectangle 25,8 26,13 rectangle 29,8 30,13 rectangle 33,8 34,13
  $(keypad 10 20 7 6 6 5 4 \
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

size16="fill $OUTLINE rectangle 3,0 12,15 rectangle 2,1 13,14 fill $FACE rectangle 3,1 12,14
  fill $DISPLAY rectangle 4,2 11,4 fill $LIT rectangle 8,3 10,3
  $(keypad 4 6 3 3 2 2 3 $MEMORY $MEMORY $CLEAR $DIGIT $DIGIT $OPERATOR $DIGIT $DIGIT $EQUALS)"

"$convert" +antialias \
  \( -size 48x48 xc:none -draw "$size48" \) \
  \( -size 32x32 xc:none -draw "$size32" \) \
  \( -size 24x24 xc:none -draw "$size24" \) \
  \( -size 16x16 xc:none -draw "$size16" \) \
  +set date:create +set date:modify "ICO:$out"
