#!/usr/bin/env bash
# Installs what the builds, tests and benchmarks need from Debian's packages.
# Skips what is already there; works as root or through sudo.
set -euo pipefail

packages=(
  cmake make g++ git clang clang-tidy clang-format libclang-rt-dev e2fsprogs
  g++-mingw-w64-i686-posix binutils-mingw-w64-i686
  wine wine32 fonts-wine xvfb xauth
  googletest imagemagick fp-utils
  libbenchmark-dev valgrind
  python3 openssl osslsigncode
)
# One of each group, by the name the release gives it: Wine's TLS (for setup's fetch of the
# day's rates) needs the 32-bit GnuTLS, which wine32 only recommends.
alternatives=("libgnutls30t64:i386 libgnutls30:i386")

if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done
unresolved=()
for group in "${alternatives[@]}"; do
  found=
  for p in $group; do installed "$p" && found=1; done
  [ -n "$found" ] || unresolved+=("$group")
done
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  "${sudo[@]}" dpkg --add-architecture i386
  need_update=1
fi
if [ ${#missing[@]} -eq 0 ] && [ ${#unresolved[@]} -eq 0 ]; then
  exit 0
fi
# wine32 is the i386 package of the 32-bit Wine loader.
for i in "${!missing[@]}"; do
  [ "${missing[$i]}" = wine32 ] && missing[$i]=wine32:i386
done
"${sudo[@]}" apt-get update -qq
for group in "${unresolved[@]}"; do
  for p in $group; do
    if apt-cache policy "$p" 2>/dev/null | grep -q 'Candidate: [^(]'; then
      missing+=("$p")
      break
    fi
  done
done
echo "installing: ${missing[*]}"
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
