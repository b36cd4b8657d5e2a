#!/usr/bin/env bash
# sign.sh CERT KEY [TIMESTAMP_URL]: builds the Windows programs and lays out the distribution
# medium with its programs (installer.exe, QuibCalculator.ex_, setup.ex_, uninstal.ex_) signed with
# Authenticode, SHA-256, by osslsigncode: CERT is the publisher's certificate with its chain
# (PEM), KEY its private key (PEM, unencrypted), TIMESTAMP_URL an RFC 3161 time-stamp server,
# whose counter-signature keeps the signatures valid after the certificate expires. The build
# keeps the three in its cache, so every later build of it signs the medium again. The build
# is build/windows, or the folder QUIB_SIGN_BUILD names.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -lt 2 ] || [ $# -gt 3 ]; then
  echo "usage: $0 CERT KEY [TIMESTAMP_URL]" >&2
  exit 2
fi
for file in "$1" "$2"; do
  [ -r "$file" ] || { echo "sign.sh: cannot read $file" >&2; exit 2; }
done
"$root/tools/install-deps.sh"
build=${QUIB_SIGN_BUILD:-$root/build/windows}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" \
  -DQUIB_SIGN_CERT="$(realpath "$1")" -DQUIB_SIGN_KEY="$(realpath "$2")" -DQUIB_SIGN_TIMESTAMP_URL="${3:-}" >/dev/null
cmake --build "$build" -j "$(nproc)" --target quib_medium
echo "signed: $build/medium"
