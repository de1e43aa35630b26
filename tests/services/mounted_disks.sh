#!/usr/bin/env bash
# Runs the MountedDisks cases of test_file_faults on real mounts, in a mount namespace of
# their own: a read-only program folder and a small tmpfs to fill. Where mounts cannot be
# made (no privilege for a namespace), says so and is skipped (exit 77).
#   mounted_disks.sh TEST_FILE_FAULTS
set -euo pipefail
binary=$1
if ! unshare -m true 2>/dev/null; then
  echo "skipped: mount namespaces are not allowed here"
  exit 77
fi
exec unshare -m bash -euo pipefail -c '
  root=$(mktemp -d)
  trap "umount -q \"\$root/readonly\" \"\$root/full\" 2>/dev/null; rm -rf \"\$root\"" EXIT
  mkdir -p "$root/readonly" "$root/full"
  mount -t tmpfs -o size=256k tmpfs "$root/readonly"
  mkdir "$root/readonly/update"
  printf "[start]\r\nupdate=0\r\n" > "$root/readonly/option.ini"
  printf "[news]\r\nold=1\r\n" > "$root/readonly/update/update.ini"
  mount -o remount,ro "$root/readonly"
  mount -t tmpfs -o size=64k tmpfs "$root/full"
  VELMORA_READONLY_FOLDER="$root/readonly" VELMORA_FULL_FOLDER="$root/full" \
    "$0" --gtest_filter="MountedDisks.*"
' "$binary"
