#!/usr/bin/env bash
# Shows that packages.txt is complete: builds a minimal Debian 12 root in FOLDER, copies the committed
# sources into it and runs ./test.sh there, which installs exactly the listed packages, builds and runs
# every test. Needs root and debootstrap. Usage: scripts/check-packages.sh FOLDER
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
target=${1:?usage: scripts/check-packages.sh FOLDER}
mirror=${BRAKK_MIRROR:-http://deb.debian.org/debian}

[ "$(id -u)" -eq 0 ] || { echo "check-packages.sh needs root (for debootstrap and chroot)" >&2; exit 1; }
command -v debootstrap >/dev/null || { echo "check-packages.sh needs debootstrap" >&2; exit 1; }

if [ ! -x "$target/bin/bash" ]; then
  debootstrap --variant=minbase bookworm "$target" "$mirror"
fi
rm -rf "$target/src/brakk"
mkdir -p "$target/src/brakk"
git -C "$root" archive HEAD | tar -x -C "$target/src/brakk"

mount -t proc proc "$target/proc"
mount --bind /dev "$target/dev"
trap 'umount "$target/dev" "$target/proc"' EXIT
chroot "$target" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
  BRAKK_JOBS="${BRAKK_JOBS:-$(nproc)}" bash -c 'cd /src/brakk && ./test.sh'
echo "packages.txt is complete: a minimal Debian 12 root built and passed every test."
