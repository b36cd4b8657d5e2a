#!/usr/bin/env bash
# test-debian13.sh [DIR]: runs ./tools/test-all.sh on a fresh Debian 13 (trixie), as a new
# user of that release would: debootstraps the release into DIR (default build/debian13,
# made anew on every run), clones this checkout's last commit into it and runs the command
# there as root through chroot, with the host's /proc, /sys and /dev. Packages come from the
# Debian mirror that this machine's apt uses. Needs root; installs debootstrap when it is
# missing. Whatever it mounts is unmounted however it ends. Returns the test command's status.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
target=${1:-$root/build/debian13}
suite=trixie

if [ "$(id -u)" -ne 0 ]; then
  echo "test-debian13.sh: run it as root (debootstrap and chroot)" >&2
  exit 2
fi
if ! command -v debootstrap >/dev/null; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap
fi

# The first Debian archive (not the security one) among apt's sources, in either format.
mirror=$(
  {
    sed -n 's/^[[:space:]]*deb[[:space:]]\+\(\[[^]]*\][[:space:]]\+\)\?\([^[:space:]]\+\).*/\2/p' \
      /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null
    sed -n 's/^URIs:[[:space:]]*//p' /etc/apt/sources.list.d/*.sources 2>/dev/null | tr ' ' '\n'
  } | grep -E '/debian/?$' | head -n 1
)
if [ -z "$mirror" ]; then
  echo "test-debian13.sh: apt's sources name no Debian archive" >&2
  exit 2
fi

mounted=()
unmount_all() {
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount "${mounted[$i]}" 2>/dev/null || umount -l "${mounted[$i]}" || true
  done
  mounted=()
}
trap unmount_all EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# A folder left by an earlier run: nothing of the host may stay mounted in it before it goes.
mounts_inside() { awk -v t="$target/" 'index($5 "/", t) == 1 { print $5 }' /proc/self/mountinfo | sort -r; }
if [ -e "$target" ]; then
  while read -r point; do
    [ -n "$point" ] && { umount "$point" 2>/dev/null || umount -l "$point"; }
  done < <(mounts_inside)
  if [ -n "$(mounts_inside)" ]; then
    echo "test-debian13.sh: $target still holds mounts; not removed" >&2
    exit 2
  fi
  # A test stopped on its way may have left files immutable.
  rm -rf --one-file-system "$target" 2>/dev/null || {
    chattr -R -i "$target" 2>/dev/null || true
    rm -rf --one-file-system "$target"
  }
fi
mkdir -p "$target"

start=$SECONDS
echo "== debootstrap $suite"
debootstrap --variant=minbase "$suite" "$target" "$mirror" >"$target.debootstrap.log" 2>&1 || {
  tail -n 20 "$target.debootstrap.log" >&2
  exit 2
}
echo "debootstrap: $((SECONDS - start)) s"

git clone --quiet "$root" "$target/root/quib"
cp /etc/resolv.conf "$target/etc/resolv.conf"

for point in proc sys dev dev/pts dev/shm; do
  mount --bind "/$point" "$target/$point"
  mounted+=("$target/$point")
done

echo "== ./tools/test-all.sh on Debian $(cat "$target/etc/debian_version")"
status=0
env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
  chroot "$target" /bin/bash -c 'cd /root/quib && ./tools/test-all.sh' || status=$?
echo "Debian 13 run: $((SECONDS - start)) s, status $status"
exit "$status"
