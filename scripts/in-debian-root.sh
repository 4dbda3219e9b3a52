#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command of this checkout inside a fresh root of another Debian
# release, made from Debian's own packages, as a new machine of that release
# would run it:
#
#     bash scripts/in-debian-root.sh trixie bash scripts/test.sh
#
# The root gets the checkout's files (those git knows of, as they are in the
# work tree), /proc, /sys and /dev bound into it, and is unbound and removed
# afterwards, whatever the command did. Needs root and mmdebstrap (installed
# here where it is missing); it works inside such a root too. The root holds
# Debian's required packages, apt, ca-certificates, git and sudo;
# CIFRATOR_ROOT_VARIANT and CIFRATOR_ROOT_PACKAGES (comma-separated, may be
# empty) change that. CI and MIRROR pass through; CIFRATOR_KEEP_ROOT=1
# keeps the root for a look afterwards. Every line the command prints is
# marked with the release, so a failure inside reads as clearly as one
# outside; the command's exit status is this script's.
set -euo pipefail
cd "$(dirname "$0")/.."
release=$1
shift
[ "$#" -gt 0 ] || set -- bash scripts/test.sh
if [ "$(id -u)" -ne 0 ]; then
    echo "in-debian-root: making and entering a root needs root" >&2
    exit 2
fi
# mount is no essential package in Debian 13, so a root made by this script
# may lack it.
needed=()
command -v mmdebstrap >/dev/null || needed+=(mmdebstrap)
command -v mount >/dev/null || needed+=(mount)
if [ ${#needed[@]} -gt 0 ]; then
    apt-get update -q
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${needed[@]}"
fi

root=$(mktemp -d "${TMPDIR:-/tmp}/cifrator-$release-XXXXXX")
mounted=()
# shellcheck disable=SC2317 # called by the trap on EXIT below, which shellcheck does not follow
cleanup() {
    local k
    for ((k = ${#mounted[@]} - 1; k >= 0; k--)); do
        umount -l "${mounted[k]}" 2>/dev/null || true
    done
    if [ "${CIFRATOR_KEEP_ROOT:-}" = 1 ]; then
        echo "in-debian-root: the root is kept in $root"
    else
        # Nothing may be left mounted inside before the root goes.
        if ! grep -q " $root/" /proc/mounts; then
            rm -rf --one-file-system "$root"
        else
            echo "in-debian-root: $root still has mounts; left in place" >&2
        fi
    fi
}
trap cleanup EXIT

# The root is thrown away afterwards, so dpkg need not sync each file it
# unpacks (there and in every apt-get inside): installs go much faster.
options=(--dpkgopt=force-unsafe-io)
# The mirror's Release file for a moving suite may be past its date.
[ "$release" = testing ] || [ "$release" = sid ] || [ "$release" = unstable ] \
    && options+=(--aptopt='Acquire::Check-Valid-Until "false"')
packages=${CIFRATOR_ROOT_PACKAGES-ca-certificates,git,sudo}
[ -z "$packages" ] || options+=(--include="$packages")
echo "in-debian-root: making a Debian $release root in $root"
mmdebstrap --variant="${CIFRATOR_ROOT_VARIANT:-apt}" "${options[@]}" "$release" "$root" \
    "${MIRROR:-http://deb.debian.org/debian}" 2>&1 | sed -u "s/^/[$release] /"

for place in proc sys dev dev/pts dev/shm; do
    mkdir -p "$root/$place"
    mount --bind "/$place" "$root/$place"
    mounted+=("$root/$place")
done
chmod 1777 "$root/tmp"
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true

# The checkout as the work tree has it, without its builds (inside a root
# made by this script, where the files are no git work tree: all but build*/).
mkdir -p "$root/src"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard | tar --null -T - -cf - | tar -C "$root/src" -xf -
else
    tar --exclude='./build*' --exclude='./obj-*' -cf - . | tar -C "$root/src" -xf -
fi

status=0
chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    ${CI:+CI="$CI"} bash -c 'cd /src && "$@"' inside "$@" 2>&1 \
    | sed -u "s/^/[$release] /" || status=$?
if [ "$status" -ne 0 ]; then
    echo "in-debian-root: FAILED in Debian $release: '$*' exited with $status"
else
    echo "in-debian-root: passed in Debian $release: '$*'"
fi
exit "$status"
