#!/usr/bin/env bash
# signed_medium.sh BUILD SIGNED_BUILD: signs the medium of SIGNED_BUILD (a build of the
# Windows programs and medium, as reproducible.sh leaves it) with tools/sign.sh and a
# throwaway certificate made here, verifies each program's signature with osslsigncode,
# builds the medium once more (which must keep the signatures), and runs the installer's
# end-to-end test from BUILD on the signed medium under Wine: the installer then starts the
# installed setup.exe only when it holds the bytes of the medium's signed setup.ex_.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$1" && pwd)
signed=$(cd "$2" && pwd)
keys=$(mktemp -d)
trap 'rm -rf "$keys"' EXIT
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Quib Calculator test signing" \
  -addext "extendedKeyUsage=codeSigning" -keyout "$keys/key.pem" -out "$keys/cert.pem" 2>/dev/null
programs=(installer.exe QuibCalculator.ex_ setup.ex_ uninstal.ex_)

verify() {
  local file status=0
  for file in "${programs[@]}"; do
    if osslsigncode verify -CAfile "$keys/cert.pem" -in "$signed/medium/$file" >"$keys/verify.log" 2>&1; then
      echo "signed and verified: medium/$file"
    else
      echo "FAIL: medium/$file: the signature does not verify"
      cat "$keys/verify.log"
      status=1
    fi
  done
  return "$status"
}

QUIB_SIGN_BUILD=$signed "$root/tools/sign.sh" "$keys/cert.pem" "$keys/key.pem" >"$keys/sign.log" 2>&1 || {
  cat "$keys/sign.log"
  exit 1
}
verify
# Every other file of the medium is the unsigned build's.
for file in "$signed"/medium/*; do
  name=$(basename "$file")
  [[ " ${programs[*]} " == *" $name "* ]] && continue
  cmp -s "$file" "$build/medium/$name" || { echo "FAIL: medium/$name changed in signing"; exit 1; }
done
cmake --build "$signed" --target quib_medium >"$keys/again.log" 2>&1 || { cat "$keys/again.log"; exit 1; }
echo "after a build again:"
verify

windows_path() { local path=${1//\//\\}; printf 'Z:%s' "$path"; }
QUIB_STAGE_DIR=$(windows_path "$build/stage") QUIB_MEDIUM_DIR=$(windows_path "$signed/medium") \
  QUIB_DLL_OVERRIDES=winedbg.exe=d \
  "$root/tests/wine/run-e2e.sh" "$build" "$build/tests/installer/installer_e2e_test.exe"
