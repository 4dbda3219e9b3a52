#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A school's own signed apt repository of Cifrátor, from this clone:
#
#     bash scripts/apt-repository.sh DIR [PACKAGE.deb]
#
# builds the package as the README's install command does (in a copy of the
# clone, so nothing is written beside it; given the .deb that command
# already made of this clone's version, that one) and adds it to the apt repository
# in DIR, made with reprepro and signed with gpg, for this machine's Debian
# release. DIR then holds what a web server serves to the classroom PCs:
# dists/ and pool/, the repository's public key cifrator.asc and
# cifrator.sources (deb822), whose URIs line the administrator edits once to
# the web server's address.
#
# The signing key is made on first use in
# ${XDG_DATA_HOME:-~/.local/share}/cifrator-apt-key (CIFRATOR_APT_KEY_DIR
# changes it), a folder only its owner may enter, outside DIR and the clone;
# it is never printed nor written into DIR, and every later run signs with
# it. A version already published changes nothing; a newer one replaces it.
# The repository is changed in a staging copy beside DIR and swapped into
# place only once it is whole and its signature verifies, so a failure
# leaves DIR as it was.
set -euo pipefail
clone=$(cd "$(dirname "$0")/.." && pwd)
say() { echo "apt-repository: $*"; }
fail() { echo "apt-repository: $*" >&2; exit 1; }

if [ "$#" -lt 1 ] || [ "$#" -gt 2 ] || [ -z "$1" ]; then
    echo "usage: bash scripts/apt-repository.sh DIR [PACKAGE.deb]" >&2
    exit 2
fi

# The tools, with the Debian packages that give them.
missing=()
for tool in reprepro:reprepro gpg:gnupg gpgv:gpgv dpkg-buildpackage:dpkg-dev \
            dpkg-parsechangelog:dpkg-dev apt-get:apt; do
    command -v "${tool%%:*}" >/dev/null || missing+=("${tool#*:}")
done
if [ ${#missing[@]} -gt 0 ]; then
    fail "missing tools; install them with: apt-get install $(printf '%s\n' "${missing[@]}" | sort -u | tr '\n' ' ')"
fi

# The repository folder as an absolute path, its parent existing and
# writable (the staging copy is made beside it, on the same file system).
case "$1" in
    /*) dir=$1 ;;
    *) dir=$PWD/$1 ;;
esac
dir=${dir%/}
parent=$(dirname "$dir")
[ -d "$parent" ] || fail "the folder $parent, in which $dir would be, does not exist"
if [ ! -w "$parent" ] || [ ! -x "$parent" ]; then
    fail "cannot write into $parent (where $dir and its staging copy go)"
fi
parent=$(cd "$parent" && pwd -P)
dir=$parent/$(basename "$dir")
if [ -e "$dir" ]; then
    [ -d "$dir" ] || fail "$dir is there but is not a folder"
    [ -w "$dir" ] || fail "cannot write into $dir"
fi

keys=${CIFRATOR_APT_KEY_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/cifrator-apt-key}
case "$keys" in /*) ;; *) fail "the key folder must be an absolute path: $keys" ;; esac
inside() { case "$1/" in "$2"/*) return 0 ;; esac; return 1; }
if inside "$keys" "$dir" || inside "$keys" "$clone" || inside "$dir" "$keys" || inside "$dir" "$clone"; then
    fail "the repository ($dir) must lie outside the clone ($clone) and apart from the signing key's folder ($keys)"
fi

# shellcheck source=/dev/null # the running release's own file, read for its name
release=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
[ -n "$release" ] || fail "no Debian release named in /etc/os-release"
arch=$(dpkg --print-architecture)
version=$(dpkg-parsechangelog -l "$clone/debian/changelog" -S Version)
given=""
if [ "$#" -eq 2 ]; then
    given=$(realpath -e -- "$2" 2>/dev/null) || fail "no package $2"
    # Only this clone's package, of its version, for this machine.
    for field in Package:cifrator "Version:$version" "Architecture:$arch"; do
        got=$(dpkg-deb -f "$given" "${field%%:*}" 2>/dev/null) \
            || fail "$2 is not a Debian package"
        [ "$got" = "${field#*:}" ] || fail "$2 has ${field%%:*} $got, not ${field#*:}"
    done
fi

# The signing key's public half, for verifying what is already there.
export GNUPGHOME=$keys
work=$(mktemp -d "${TMPDIR:-/tmp}/cifrator-apt-XXXXXX")
staging=""
# shellcheck disable=SC2317 # called by the trap on EXIT below, which shellcheck does not follow
cleanup() {
    [ -z "$staging" ] || rm -rf "$staging"
    # The key's agent, started by gpg for this folder, ends with the run.
    [ ! -d "$keys" ] || gpgconf --kill gpg-agent 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

check_key_folder() {
    [ -O "$keys" ] || fail "the key folder $keys is not owned by $(id -un)"
    [ "$(stat -c %a "$keys")" = 700 ] || fail "the key folder $keys may be entered by others (mode $(stat -c %a "$keys"), must be 700)"
}
fingerprint() {
    # The public keys: listing them needs no gpg-agent.
    gpg --batch --with-colons --list-keys 2>/dev/null | awk -F: '$1 == "fpr" { print $10; exit }'
}

# What DIR holds: nothing yet, or a whole repository of this script whose
# InRelease verifies with this key. Anything else is left alone.
published=""
if [ -d "$dir" ] && [ -n "$(ls -A "$dir")" ]; then
    for part in conf/distributions db dists/"$release"/InRelease cifrator.asc cifrator.sources; do
        [ -e "$dir/$part" ] || fail "$dir is not a whole Cifrátor repository of Debian $release ($part is missing); it is left as it is"
    done
    [ -d "$keys" ] || fail "$dir is signed by a key that is not in $keys; a new key would make every PC refuse the repository, so nothing is changed"
    check_key_folder
    gpg --batch --export "$(fingerprint)" > "$work/key.gpg"
    if ! gpgv --keyring "$work/key.gpg" "$dir/dists/$release/InRelease" 2>"$work/gpgv.txt"; then
        cat "$work/gpgv.txt" >&2
        fail "the signature of $dir/dists/$release/InRelease does not verify with the key in $keys; $dir is left as it is"
    fi
    # reprepro rewrites its database's version file even when only reading,
    # so it reads a copy, and DIR stays untouched.
    cp -a "$dir/db" "$work/db"
    if ! reprepro -b "$dir" --dbdir "$work/db" --silent check "$release" \
        || ! reprepro -b "$dir" --dbdir "$work/db" --silent checkpool fast; then
        fail "reprepro finds $dir damaged; it is left as it is"
    fi
    # shellcheck disable=SC2016 # ${version} is reprepro's own field, not the shell's
    published=$(reprepro -b "$dir" --dbdir "$work/db" --list-format '${version}' list "$release" cifrator)
fi
if [ -n "$published" ]; then
    if [ "$published" = "$version" ]; then
        say "cifrator $version is already published in $dir; nothing changed"
        exit 0
    fi
    if dpkg --compare-versions "$version" lt "$published"; then
        fail "$dir already has cifrator $published, newer than this clone's $version; nothing changed"
    fi
fi

# The key: made once, in a folder only its owner may enter.
if [ ! -d "$keys" ]; then
    mkdir -p "$(dirname "$keys")"
    mkdir -m 0700 "$keys"
    say "making the repository's signing key in $keys (mode 700)"
    gpg --batch --quiet --pinentry-mode loopback --passphrase '' \
        --quick-generate-key "Cifrátor school repository" ed25519 sign never 2>/dev/null
fi
check_key_folder
key=$(fingerprint)
[ -n "$key" ] || fail "$keys holds no signing key; move it away to have a new one made"

# The package, built as the README's install command builds it, in a copy.
build_package() {
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    say "building cifrator $version (build dependencies, then dpkg-buildpackage)"
    mkdir "$work/cifrator"
    if git -C "$clone" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git -C "$clone" ls-files -z --cached --others --exclude-standard \
            | tar -C "$clone" --null -T - -cf - | tar -C "$work/cifrator" -xf -
    else
        tar -C "$clone" --exclude='./build*' --exclude='./obj-*' -cf - . | tar -C "$work/cifrator" -xf -
    fi
    if ! (cd "$work/cifrator" && $sudo env DEBIAN_FRONTEND=noninteractive apt-get build-dep -y -q ./ \
          && DEB_BUILD_OPTIONS=${DEB_BUILD_OPTIONS:-parallel=$(nproc)} dpkg-buildpackage -us -uc -b) \
          > "$work/build.log" 2>&1; then
        tail -n 40 "$work/build.log" >&2
        fail "the package did not build (the end of its log is above); $dir is left as it is"
    fi
    deb=$work/cifrator_${version}_${arch}.deb
    [ -f "$deb" ] || fail "the build left no $(basename "$deb")"
}
if [ -n "$given" ]; then
    deb=$given
else
    build_package
fi

# The repository, changed in a staging copy beside DIR.
staging=$(mktemp -d "$parent/.$(basename "$dir").staging-XXXXXX")
[ ! -d "$dir" ] || cp -a "$dir/." "$staging/"
mkdir -p "$staging/conf"
cat > "$staging/conf/distributions" <<EOF
Origin: Cifrátor
Label: Cifrátor
Codename: $release
Architectures: $arch
Components: main
Description: Cifrátor for the school's PCs (Debian $release)
SignWith: $key
EOF
reprepro -b "$staging" --silent includedeb "$release" "$deb"
gpg --batch --armor --export "$key" > "$staging/cifrator.asc"
if [ ! -e "$staging/cifrator.sources" ]; then
    cat > "$staging/cifrator.sources" <<EOF
# Cifrátor from the school's own repository. Change the address on the URIs
# line to where the web server serves this folder, then put this file into
# /etc/apt/sources.list.d/ and cifrator.asc into /etc/apt/keyrings/ on each PC.
Types: deb
URIs: http://server.invalid/cifrator/
Suites: $release
Components: main
Signed-By: /etc/apt/keyrings/cifrator.asc
EOF
fi
chmod -R u+rwX,go+rX,go-w "$staging"

# Whole and signed before it goes into place.
gpg --batch --export "$key" > "$work/key.gpg"
gpgv --keyring "$work/key.gpg" "$staging/dists/$release/InRelease" 2>/dev/null \
    || fail "the staging copy's InRelease does not verify; $dir is left as it is"
# shellcheck disable=SC2016 # ${version} is reprepro's own field, not the shell's
[ "$(reprepro -b "$staging" --list-format '${version}' list "$release" cifrator)" = "$version" ] \
    || fail "cifrator $version did not land in the staging copy; $dir is left as it is"
reprepro -b "$staging" --silent check "$release"

# Into place: the old repository moved aside, the new one renamed in, the
# old one removed; between the two renames DIR is missing for an instant.
if [ -d "$dir" ]; then
    old=$(mktemp -u "$parent/.$(basename "$dir").old-XXXXXX")
    mv -T "$dir" "$old"
    if ! mv -T "$staging" "$dir"; then
        mv -T "$old" "$dir"
        fail "could not move the new repository into place; $dir is left as it was"
    fi
    rm -rf "$old"
else
    mv -T "$staging" "$dir"
fi
staging=""

say "published cifrator $version for Debian $release in $dir"
say "the signing key stays in $keys (fingerprint $key)"
say "the public key $dir/cifrator.asc has SHA-256 $(sha256sum < "$dir/cifrator.asc" | cut -d' ' -f1)"
grep -q '^URIs: http://server.invalid/' "$dir/cifrator.sources" \
    && say "edit the URIs line of $dir/cifrator.sources to your web server's address of $dir"
exit 0
