# Reading a CHM (ITSF) file from bash; sourced by chm.sh and the data test.

# Unsigned little-endian integer of N bytes at OFFSET in FILE: chm_uint FILE OFFSET N
chm_uint() {
  local value=0 byte shift=0
  for byte in $(od -An -tu1 -v -j "$2" -N "$3" "$1"); do
    value=$((value + (byte << shift)))
    shift=$((shift + 8))
  done
  echo "$value"
}

# The directory's variable-length numbers, 7 bits a byte, high bit set on all but the last:
# chm_encint FILE OFFSET prints the value and the offset after it.
chm_encint() {
  local offset=$2 value=0 byte
  while :; do
    byte=$(chm_uint "$1" "$offset" 1)
    offset=$((offset + 1))
    value=$(((value << 7) | (byte & 127)))
    ((byte & 128)) || break
  done
  echo "$value $offset"
}

# The records of the #SYSTEM file, one line each: offset of the data, code, size.
# #SYSTEM is a version number followed by records of code, size and data; chmcmd
# stores it uncompressed, and its place comes from the directory entry "/#SYSTEM".
chm_system_records() {
  local file=$1 name_at section offset length at system code size
  [ "$(head -c 4 "$file")" = ITSF ] || { echo "$file is no ITSF file" >&2; return 1; }
  name_at=$(grep -obUa '/#SYSTEM' "$file" | head -n 1 | cut -d: -f1)
  [ -n "$name_at" ] || { echo "no /#SYSTEM entry in $file" >&2; return 1; }
  read -r section at < <(chm_encint "$file" $((name_at + 8)))
  read -r offset at < <(chm_encint "$file" "$at")
  read -r length at < <(chm_encint "$file" "$at")
  [ "$section" -eq 0 ] || { echo "/#SYSTEM is compressed in $file" >&2; return 1; }
  # The header's content offset (at 88) is where section 0 starts.
  system=$(($(chm_uint "$file" 88 4) + offset))
  ((system + length <= $(stat -c %s "$file"))) || { echo "$file ends inside its #SYSTEM file" >&2; return 1; }
  at=$((system + 4))
  while ((at < system + length)); do
    code=$(chm_uint "$file" "$at" 2)
    size=$(chm_uint "$file" $((at + 2)) 2)
    echo "$((at + 4)) $code $size"
    at=$((at + 4 + size))
  done
}
