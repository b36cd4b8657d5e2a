#!/usr/bin/env bash
# Draws the 15 flag bitmaps 0.bmp .. 14.bmp (41 x 22, 24-bit BMP3) into a directory.
# Usage: flags.sh CONVERT OUTDIR
#
# Each flag is drawn in flag pixels (pixel i spans [i, i+1)) on an 8 times larger canvas
# without antialiasing and then box-averaged down: edges on whole pixels stay crisp,
# others get an exact coverage blend. Pure blue (0x0000FF) is the calculator's transparent
# colour, so every blue here is a real flag blue, and no blend of these colours reaches it.
set -euo pipefail
convert=$1
outdir=$2
mkdir -p "$outdir"

readonly W=41 H=22 SCALE=8

# Five-pointed star polygon, point up, centred at cx,cy with outer radius r.
star() {
  awk -v cx="$1" -v cy="$2" -v r="$3" 'BEGIN {
    pi = atan2(0, -1); printf "polygon"
    for (i = 0; i < 10; i++) {
      rad = (i % 2 == 0) ? r : r * 0.45
      a = -pi / 2 + i * pi / 5
      printf " %.3f,%.3f", cx + rad * cos(a), cy + rad * sin(a)
    }
    print ""
  }'
}

# draw INDEX BACKGROUND MVG: paints MVG (in flag pixels) over the background and writes INDEX.bmp.
draw() {
  "$convert" -size $((W * SCALE))x$((H * SCALE)) "xc:$2" +antialias \
    -draw "translate -0.5,-0.5 scale $SCALE,$SCALE $3" \
    -filter box -resize "${W}x${H}!" \
    -alpha off -type TrueColor -compress None +set date:create +set date:modify \
    "BMP3:$outdir/$1.bmp"
}

vertical_tricolour() {
  draw "$1" white "fill $2 rectangle 0,0 14,22 fill $3 rectangle 14,0 27,22 fill $4 rectangle 27,0 41,22"
}

horizontal_tricolour() {
  draw "$1" white "fill $2 rectangle 0,0 41,7 fill $3 rectangle 0,7 41,15 fill $4 rectangle 0,15 41,22"
}

# 0: Euro, a ring of twelve yellow stars on blue.
euro_stars=$(awk 'BEGIN { pi = atan2(0, -1)
  for (i = 0; i < 12; i++) printf "%.3f %.3f\n", 20.5 + 7.3 * cos(i * pi / 6), 11 + 7.3 * sin(i * pi / 6) }' |
  while read -r x y; do star "$x" "$y" 2.0; done)
draw 0 '#003399' "fill #FFCC00 $euro_stars"

vertical_tricolour 1 black '#FDDA24' '#EF3340'         # Belgium
horizontal_tricolour 2 black '#DD0000' '#FFCE00'       # Germany
draw 3 white "fill #002F6C rectangle 10,0 16,22 rectangle 0,8 41,14"  # Finland
vertical_tricolour 4 '#002395' white '#ED2939'         # France
vertical_tricolour 5 '#169B62' white '#FF883E'         # Ireland
vertical_tricolour 6 '#009246' white '#CE2B37'         # Italy
horizontal_tricolour 7 '#EF3340' white '#00A3E0'       # Luxembourg
horizontal_tricolour 8 '#AE1C28' white '#21468B'       # Netherlands
horizontal_tricolour 9 '#C8102E' white '#C8102E'       # Austria

# 10: Portugal, green and red with the yellow armillary sphere and the shield on the border.
draw 10 '#FF0000' "fill #006600 rectangle 0,0 16.4,22
  fill none stroke #FFE900 stroke-width 1.3 circle 16.4,11 16.4,5.6
  stroke none fill #FFE900 rectangle 11,10.4 21.8,11.6
  fill #FF0000 path 'M 13.9,7.4 L 18.9,7.4 L 18.9,12.4 Q 18.9,14.9 16.4,14.9 Q 13.9,14.9 13.9,12.4 Z'
  fill white path 'M 14.9,8.4 L 17.9,8.4 L 17.9,12.2 Q 17.9,13.9 16.4,13.9 Q 14.9,13.9 14.9,12.2 Z'
  fill #003399 rectangle 15.9,9.4 16.9,10.4 rectangle 15.9,11.4 16.9,12.4"

# 11: Spain, red-yellow-red with the crowned, quartered shield between the pillars.
draw 11 '#F1BF00' "fill #AA151B rectangle 0,0 41,5 rectangle 0,17 41,22
  fill #C8B100 rectangle 8.5,6.3 13.5,7.6
  fill #AA151B rectangle 8.8,7.6 11,10.4 rectangle 11,10.4 13.2,13.2
  fill #EDEDED rectangle 11,7.6 13.2,10.4
  fill #D4A900 rectangle 8.8,10.4 11,13.2
  fill #AA151B path 'M 8.8,13.2 L 13.2,13.2 Q 13.2,14.8 11,14.8 Q 8.8,14.8 8.8,13.2 Z'
  fill #BFBFBF rectangle 6.6,7.4 7.8,14.6 rectangle 14.2,7.4 15.4,14.6"

# 12: England, the pound's country: the Union flag. The red saltire is counterchanged,
# lying beside the diagonal on the side away from the wider white in each quarter.
draw 12 '#012169' "stroke white stroke-width 4.4 line -20.5,-11 61.5,33 line -20.5,33 61.5,-11 stroke none
  fill #C8102E polygon 0,0 20.5,11 20.5,12.7 0,1.7  polygon 20.5,11 41,0 41,-1.7 20.5,9.3
  polygon 20.5,11 41,22 41,20.3 20.5,9.3  polygon 0,22 20.5,11 20.5,12.7 0,23.7
  fill white rectangle 16,0 25,22 rectangle 0,7 41,15
  fill #C8102E rectangle 18,0 23,22 rectangle 0,9 41,13"

draw 13 white "fill #BC002D circle 20.5,11 20.5,4.4"  # Japan

# 14: USA, thirteen stripes on whole rows and a starred blue canton over the top seven.
stripes=$(awk 'BEGIN { for (k = 0; k < 13; k += 2)
  printf "rectangle 0,%d 41,%d ", int(k * 22 / 13 + 0.5), int((k + 1) * 22 / 13 + 0.5) }')
us_stars=$(awk 'BEGIN { for (row = 0; row < 5; row++) for (col = 0; col < 6 - row % 2; col++)
  printf "%.2f %.2f\n", 1.6 + col * 2.6 + (row % 2) * 1.3, 1.4 + row * 2.2 }' |
  while read -r x y; do star "$x" "$y" 0.9; done)
draw 14 white "fill #B22234 $stripes fill #3C3B6E rectangle 0,0 16.4,12 fill white $us_stars"
