#!/usr/bin/env bash
# Draws quib.gif: a small calculator that types "Quib" into its display, one key press a frame,
# then a shine runs across the display. 98 x 89, transparent around the body, loops forever.
# Usage: quib-gif.sh CONVERT OUTFILE
set -euo pipefail
convert=$1
out=$2

readonly W=98 H=89

# 5 x 7 dot-matrix glyphs, one string per row, "#" lit.
declare -A glyph=(
  [Q]=".###. #...# #...# #...# #.#.# #..#. .##.#"
  [u]="..... ..... #...# #...# #...# #..## .##.#"
  [i]="..#.. ..... .##.. ..#.. ..#.. ..#.. .###."
  [b]="#.... #.... #.##. ##..# #...# #...# ####."
)

readonly DISPLAY_LEFT=10 DISPLAY_TOP=9 DISPLAY_RIGHT=87 DISPLAY_BOTTOM=33
readonly DOT_PITCH=3 TEXT_TOP=11 TEXT_RIGHT=84

# Dots of TEXT, right-aligned in the display like the calculator's own.
display_text() {
  local text=$1 mvg="fill #00FF00" n=${#1} c row col x y
  local left=$((TEXT_RIGHT + 1 - (6 * n - 1) * DOT_PITCH))
  for ((c = 0; c < n; c++)); do
    local -a rows
    read -ra rows <<<"${glyph[${text:c:1}]}"
    for ((row = 0; row < 7; row++)); do
      for ((col = 0; col < 5; col++)); do
        [ "${rows[row]:col:1}" = "#" ] || continue
        x=$((left + (6 * c + col) * DOT_PITCH))
        y=$((TEXT_TOP + row * DOT_PITCH))
        mvg+=" rectangle $x,$y $((x + 1)),$((y + 1))"
      done
    done
  done
  echo "$mvg"
}

# Keypad: memory and clear keys on top, then digits with the operator column at the right.
readonly -a KEY_COLOURS=(
  '#3050D0' '#3050D0' '#E02020' '#E02020'
  '#F4F4F4' '#F4F4F4' '#F4F4F4' '#F0E000'
  '#F4F4F4' '#F4F4F4' '#F4F4F4' '#40E040'
)

# The keypad; key PRESSED (-1 for none) sits down on its shadow and glows.
keypad() {
  local pressed=$1 mvg="" k x y
  for ((k = 0; k < 12; k++)); do
    x=$((10 + (k % 4) * 20))
    y=$((40 + (k / 4) * 14))
    mvg+=" fill #202020 rectangle $((x + 1)),$((y + 1)) $((x + 17)),$((y + 11))"
    if ((k == pressed)); then
      mvg+=" fill #FFB040 rectangle $((x + 1)),$((y + 1)) $((x + 17)),$((y + 11))"
    else
      mvg+=" fill ${KEY_COLOURS[k]} rectangle $x,$y $((x + 16)),$((y + 10))"
    fi
  done
  echo "$mvg"
}

# A light diagonal band across the display, its lower left corner at x = X.
shine() {
  local x=$1
  echo "fill rgba(255,255,255,0.35) polygon $((x + 8)),$DISPLAY_TOP $((x + 16)),$DISPLAY_TOP $((x + 8)),$DISPLAY_BOTTOM $x,$DISPLAY_BOTTOM"
}

# MVG of one frame: the display TEXT, the key PRESSED and an optional shine.
frame() {
  echo "fill #505860 stroke #202428 roundrectangle 2,2 $((W - 3)),$((H - 3)) 9,9 stroke none
    fill #101010 rectangle $DISPLAY_LEFT,$DISPLAY_TOP $DISPLAY_RIGHT,$DISPLAY_BOTTOM
    $(display_text "$1") $(keypad "$2") ${3:-}"
}

args=(-dispose None -loop 0)
add_frame() {
  local delay=$1
  shift
  args+=(-delay "$delay" "(" -size "${W}x${H}" xc:none +antialias -draw "$(frame "$@")" ")")
}

add_frame 50 "" -1
add_frame 35 Q 4
add_frame 35 Qu 9
add_frame 35 Qui 6
add_frame 35 Quib 8
for x in 10 28 46 64; do
  add_frame 10 Quib -1 "$(shine $x)"
done
add_frame 250 Quib -1

"$convert" "${args[@]}" +dither +set date:create +set date:modify "GIF:$out"
