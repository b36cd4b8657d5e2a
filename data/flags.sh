#!/usr/bin/env bash
# Draws the 25 flag bitmaps 0.bmp .. 24.bmp (41 x 22, 24-bit BMP3) into a directory.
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

# A quadratic curve from x0,y0 through control cx,cy to x1,y1, drawn WIDTH wide, as a filled
# polygon: ImageMagick 6 and 7 stroke open paths differently, but fill polygons alike.
thick_curve() {
  awk -v x0="$1" -v y0="$2" -v cx="$3" -v cy="$4" -v x1="$5" -v y1="$6" -v w="$7" 'BEGIN {
    n = 16; h = w / 2
    for (i = 0; i <= n; i++) {
      t = i / n; u = 1 - t
      px[i] = u * u * x0 + 2 * u * t * cx + t * t * x1; py[i] = u * u * y0 + 2 * u * t * cy + t * t * y1
      dx = 2 * u * (cx - x0) + 2 * t * (x1 - cx); dy = 2 * u * (cy - y0) + 2 * t * (y1 - cy)
      l = sqrt(dx * dx + dy * dy); nx[i] = -dy / l * h; ny[i] = dx / l * h
    }
    printf "polygon"
    for (i = 0; i <= n; i++) printf " %.3f,%.3f", px[i] + nx[i], py[i] + ny[i]
    for (i = n; i >= 0; i--) printf " %.3f,%.3f", px[i] - nx[i], py[i] - ny[i]
    print ""
  }'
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

# 15: Greece, nine blue and white stripes and the white cross on a blue canton of five.
greek_stripes=$(awk 'BEGIN { for (k = 1; k < 9; k += 2) printf "rectangle 0,%.3f 41,%.3f ", k * 22 / 9, (k + 1) * 22 / 9 }')
draw 15 '#0D5EAF' "fill white $greek_stripes
  fill #0D5EAF rectangle 0,0 12.222,12.222
  fill white rectangle 0,4.889 12.222,7.333 rectangle 4.889,0 7.333,12.222"

# 16: Slovenia, white-blue-red with the shield of Triglav over the top two stripes.
draw 16 white "fill #005DA4 rectangle 0,7 41,15 fill #ED1C24 rectangle 0,15 41,22
  fill #005DA4 stroke #ED1C24 stroke-width 0.7 path 'M 7,3 L 14,3 L 14,9.5 Q 14,12.5 10.5,13.5 Q 7,12.5 7,9.5 Z'
  stroke none fill white polygon 7.5,10.5 9.2,7.6 10.5,5.6 11.8,7.6 13.5,10.5
  fill #FFDD00 rectangle 8.3,3.8 9.3,4.8 rectangle 10,3.8 11,4.8 rectangle 11.7,3.8 12.7,4.8"

# 17: Cyprus, the copper island above two olive branches on white.
draw 17 white "fill #D57800 polygon 11,10 14,8.2 18,8.6 22,7.6 26,6.4 31,3.8 29,6.6 27,9 25,11.2 21,12.4 16,12.4 12,11.6
  fill #4E5B31 $(thick_curve 14 14.6 16.5 17.6 20 17.4 1.6) $(thick_curve 27 14.6 24.5 17.6 21 17.4 1.6)"

# 18: Malta, white and red halves with the grey George Cross, edged red, in the canton.
draw 18 white "fill #CF142B rectangle 20.5,0 41,22
  fill #C0C0C0 stroke #CF142B stroke-width 0.4 polygon 3.5,1.5 5.5,1.5 5.5,3.5 7.5,3.5 7.5,5.5 5.5,5.5 5.5,7.5 3.5,7.5 3.5,5.5 1.5,5.5 1.5,3.5 3.5,3.5"

# 19: Slovakia, white-blue-red with the red shield: the white double cross on three blue hills.
draw 19 white "fill #0B4EA2 rectangle 0,7 41,15 fill #EE1C25 rectangle 0,15 41,22
  fill #EE1C25 stroke white stroke-width 0.7 path 'M 8,3.5 L 17,3.5 L 17,12 Q 17,16.5 12.5,18 Q 8,16.5 8,12 Z'
  stroke none fill #0B4EA2 path 'M 8.4,14 Q 9.8,12.2 11.2,13.4 Q 12.5,11.6 13.8,13.4 Q 15.2,12.2 16.6,14 Q 15.8,16.6 12.5,17.6 Q 9.2,16.6 8.4,14 Z'
  fill white rectangle 12,5 13,13 rectangle 10,7 15,8 rectangle 9.5,9.5 15.5,10.5"

horizontal_tricolour 20 '#0072CE' black white          # Estonia
draw 21 '#9E3039' "fill white rectangle 0,8.8 41,13.2"  # Latvia, carmine and white 2:1:2
horizontal_tricolour 22 '#FDB913' '#006A44' '#C1272D'   # Lithuania

# 23: Croatia, red-white-blue with the red and white chequered shield under a blue crown.
chequers=$(awk 'BEGIN { for (r = 0; r < 5; r++) for (c = 0; c < 5; c++) if ((r + c) % 2 == 0)
  printf "rectangle %.2f,%.2f %.2f,%.2f ", 16.5 + c * 1.6, 5.5 + r * 1.6, 18.1 + c * 1.6, 7.1 + r * 1.6 }')
draw 23 white "fill #FF0000 rectangle 0,0 41,7 fill #171796 rectangle 0,15 41,22
  fill white path 'M 16.5,5.5 L 24.5,5.5 L 24.5,13.5 Q 24.5,16.5 20.5,17.5 Q 16.5,16.5 16.5,13.5 Z'
  fill #FF0000 $chequers path 'M 16.5,13.5 L 18.1,13.5 L 18.1,15.8 Q 16.5,15 16.5,13.5 Z' rectangle 19.7,13.5 21.3,17.3
  path 'M 22.9,13.5 L 24.5,13.5 Q 24.5,15 22.9,15.8 Z'
  fill #3A75C4 rectangle 16.5,3.6 24.5,5.5"

horizontal_tricolour 24 white '#00966E' '#D62612'      # Bulgaria
