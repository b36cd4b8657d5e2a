#!/usr/bin/env bash
# with_full_disk.sh MOUNT_DIR SIZE COMMAND [ARGS...]
# Runs COMMAND with a fresh tmpfs of SIZE bytes (as mount takes it: 64k, 2m) mounted
# at MOUNT_DIR, a real disk that fills up; COMMAND finds it as a Windows path in
# QUIB_FULL_DISK_DIR. The mount is undone however COMMAND ends. Needs root.
set -euo pipefail
mount_dir=$1 size=$2
shift 2
mkdir -p "$mount_dir"
# One left over from an interrupted run.
if mountpoint -q "$mount_dir"; then umount "$mount_dir" || umount -l "$mount_dir"; fi
mount -t tmpfs -o "size=$size" tmpfs "$mount_dir"
trap 'umount "$mount_dir" 2>/dev/null || umount -l "$mount_dir"' EXIT
# Wine maps the Unix root to drive Z:.
QUIB_FULL_DISK_DIR="Z:${mount_dir//\//\\}"
export QUIB_FULL_DISK_DIR
"$@"
