#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package, as a build daemon makes it and a maintainer checks it,
# on this machine's Debian release: in a fresh root of that release (made by
# in-debian-root.sh, unbound and removed afterwards), the build dependencies
# from debian/control alone, the source package and the build as a user
# without network, lintian --pedantic on source and binaries, then the
# package installed, its autopkgtest run and the package removed (see
# package-in-root.sh). This machine's own packages are never touched.
# Needs root (or sudo): the root is made with mmdebstrap and entered by chroot.
set -euo pipefail
cd "$(dirname "$0")/.."
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
# shellcheck source=/dev/null # the running release's own file, read for its name
release=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
if [ -z "$release" ]; then
    echo "check-package: no Debian release named in /etc/os-release" >&2
    exit 2
fi
# What a build daemon's root holds: Debian's essential packages, apt and
# build-essential, with passwd and util-linux (useradd, runuser, unshare),
# which the mmdebstrap of Debian 13 no longer puts into such a root itself.
$sudo env CIFRATOR_ROOT_VARIANT=buildd CIFRATOR_ROOT_PACKAGES=passwd,util-linux \
    bash scripts/in-debian-root.sh "$release" bash scripts/package-in-root.sh
