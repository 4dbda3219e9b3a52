#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A school's repository as a school uses it, inside a root made by
# in-debian-root.sh (the package stage's), as root there, with the checkout
# in /src. This root is the school's server, a second fresh root of the same
# release its classroom PC:
#
#     bash scripts/classroom-test.sh [PACKAGE.deb NEWER-CLONE NEWER.deb]
#
# The package stage gives the package it has just built and checked, and
# the binNMU it built beside it, in a copy, as the newer version; without
# them (the long checks) apt-repository.sh builds both itself, the newer
# one as version 1.0.1 in a copy of the checkout.
#
# 1. the server makes the repository with scripts/apt-repository.sh, and a
#    second run on the same version changes nothing; bad input (a folder it
#    cannot write, a missing tool, a half-written repository) is refused
#    with a message and the repository stays as it was;
# 2. a web server bound to 127.0.0.1 serves it; the PC takes the key and the
#    .sources file from it as the README says, installs Cifrátor with apt
#    and opens its window on a virtual X server;
# 3. the newer version is published, and `apt-get upgrade` on the PC
#    installs it;
# 4. the served InRelease is altered to offer another package: apt on the
#    PC refuses it, and the newer version stays.
#
# Every process it starts is ended and the PC's root removed, whatever
# happened; what is still running at the end fails the test.
set -euo pipefail
if [ ! -f /src/debian/control ] || [ "$(id -u)" -ne 0 ]; then
    echo "classroom-test: run as root inside a root made by in-debian-root.sh" >&2
    exit 2
fi
export DEBIAN_FRONTEND=noninteractive
began=$SECONDS
step() { echo "=== classroom: $* ($((SECONDS - began)) s)"; }
fail() { echo "classroom-test: FAILED: $*"; exit 1; }
# shellcheck source=/dev/null # the running release's own file, read for its name
release=$(. /etc/os-release && echo "$VERSION_CODENAME")
case "$#" in
    0 | 3) ;;
    *) echo "usage: bash scripts/classroom-test.sh [PACKAGE.deb NEWER-CLONE NEWER.deb]" >&2; exit 2 ;;
esac
apt-get update -q >/dev/null
apt-get install -y -q --no-install-recommends reprepro gnupg gpgv python3 mmdebstrap mount >/dev/null

repo=/srv/cifrator
pc=""
web=""
mounted=()
cleanup() {
    local status=$? k
    [ -z "$web" ] || { kill "$web" 2>/dev/null; wait "$web" 2>/dev/null || true; }
    if [ -n "$pc" ]; then
        # Whatever still runs inside the PC's root.
        for proc in /proc/[0-9]*; do
            [ "$(readlink "$proc/root" 2>/dev/null)" = "$pc" ] && kill -9 "${proc#/proc/}" 2>/dev/null
        done
        for ((k = ${#mounted[@]} - 1; k >= 0; k--)); do
            umount -l "${mounted[k]}" 2>/dev/null || true
        done
        if grep -q " $pc/" /proc/mounts; then
            echo "classroom-test: $pc still has mounts; left in place"
        else
            rm -rf --one-file-system "$pc"
        fi
    fi
    GNUPGHOME=/root/.local/share/cifrator-apt-key gpgconf --kill gpg-agent 2>/dev/null || true
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# The state of the repository: every file's path, mode and contents.
snapshot() { (cd "$1" && find . -printf '%p %m %s\n' | sort && find . -type f -exec sha256sum {} + | sort); }
refused() {
    local what=$1 before after
    shift
    before=$(snapshot "$repo")
    if "$@" > /tmp/refused.txt 2>&1; then
        cat /tmp/refused.txt
        fail "$what: apt-repository.sh did not refuse"
    fi
    after=$(snapshot "$repo")
    [ "$before" = "$after" ] || fail "$what: the repository changed"
    echo "refused, repository unchanged ($what): $(grep 'apt-repository:' /tmp/refused.txt | tail -n 1)"
}

step "the server makes the repository: bash scripts/apt-repository.sh $repo ${1:-}"
start=$SECONDS
bash /src/scripts/apt-repository.sh "$repo" ${1:+"$1"}
echo "first run: $((SECONDS - start)) s"
key=/root/.local/share/cifrator-apt-key
[ "$(stat -c '%a %U' "$key")" = "700 root" ] || fail "the key folder $key is $(stat -c '%a %U' "$key")"
echo "the signing key: $key, $(stat -c 'mode %a, owner %U' "$key")"
if grep -rqs -- "PRIVATE KEY" "$repo" || gpg --batch --list-packets "$repo/cifrator.asc" 2>/dev/null | grep -q "secret key"; then
    fail "the secret key is in $repo"
fi

step "the same version again changes nothing"
before=$(snapshot "$repo")
start=$SECONDS
bash /src/scripts/apt-repository.sh "$repo" | tee /tmp/again.txt
echo "second run: $((SECONDS - start)) s"
grep -q "already published" /tmp/again.txt || fail "the second run did not say that nothing changed"
[ "$before" = "$(snapshot "$repo")" ] || fail "the second run changed the repository"

step "bad input is refused and the repository stays as it was"
id pupil >/dev/null 2>&1 || useradd --create-home pupil
refused "a folder it cannot write" runuser -u pupil -- bash /src/scripts/apt-repository.sh "$repo"
mkdir -p /tmp/bin
for tool in /usr/bin/*; do [ "$(basename "$tool")" = reprepro ] || ln -sf "$tool" /tmp/bin/; done
refused "reprepro missing" env PATH=/tmp/bin bash /src/scripts/apt-repository.sh "$repo"
mv "$repo/db" "$repo/db.away"
refused "a half-written repository (no db/)" bash /src/scripts/apt-repository.sh "$repo"
mv "$repo/db.away" "$repo/db"
cp "$repo/dists/$release/InRelease" /tmp/InRelease.good
sed -i 's/^Label: .*/Label: someone else/' "$repo/dists/$release/InRelease"
refused "an InRelease that does not verify" bash /src/scripts/apt-repository.sh "$repo"
cp /tmp/InRelease.good "$repo/dists/$release/InRelease"

step "a web server on 127.0.0.1 serves $repo"
python3 -u -m http.server --bind 127.0.0.1 --directory "$repo" 0 > /tmp/web.txt 2>&1 &
web=$!
for _ in $(seq 50); do
    port=$(sed -n 's/^Serving HTTP on .* port \([0-9]*\) .*/\1/p' /tmp/web.txt)
    [ -z "$port" ] || break
    sleep 0.1
done
[ -n "$port" ] || fail "the web server did not start: $(cat /tmp/web.txt)"
url=http://127.0.0.1:$port/
# The administrator's one edit: the address PCs reach the repository at.
sed -i "s|^URIs: .*|URIs: $url|" "$repo/cifrator.sources"
echo "serving on $url"

step "a fresh classroom PC (Debian $release)"
pc=$(mktemp -d /tmp/classroom-pc-XXXXXX)
mmdebstrap --variant=apt --dpkgopt=force-unsafe-io --include=ca-certificates "$release" "$pc" \
    "${MIRROR:-http://deb.debian.org/debian}" 2>&1 | tail -n 2
for place in proc sys dev dev/pts dev/shm; do
    mkdir -p "$pc/$place"
    mount --bind "/$place" "$pc/$place"
    mounted+=("$pc/$place")
done
chmod 1777 "$pc/tmp"
cp /etc/resolv.conf "$pc/etc/resolv.conf"
cp /src/tests/app/window_appears.sh "$pc/root/"
on_pc() { chroot "$pc" /usr/bin/env -i HOME=/root LANG=C.UTF-8 PATH=/usr/sbin:/usr/bin:/sbin:/bin "$@"; }
window() {
    on_pc xvfb-run -a bash /root/window_appears.sh /usr/bin/cifrator "Cifrátor v.1.0"
}

step "the PC adds the repository as the README says"
start=$SECONDS
on_pc /usr/lib/apt/apt-helper download-file "${url}cifrator.asc" /root/cifrator.asc
on_pc /usr/lib/apt/apt-helper download-file "${url}cifrator.sources" /root/cifrator.sources
cmp "$pc/root/cifrator.asc" "$repo/cifrator.asc" || fail "the key the PC fetched is not the server's"
on_pc bash -c 'install -D -m 0644 /root/cifrator.asc /etc/apt/keyrings/cifrator.asc \
    && install -m 0644 /root/cifrator.sources /etc/apt/sources.list.d/cifrator.sources'
on_pc apt-get update -q
# What a PC downloads and then holds for the program: with the packages it
# recommends (apt's default), without them, and without them but with Qt's
# translations as a dependency, as before they were only recommended.
size() {
    on_pc apt-get install --assume-no "$@" 2>/dev/null | sed -n 's/^Need to get \([^ ]* [kMG]*B\).*/\1 to download, /p
        s/^After this operation, \([^ ]* [kMG]*B\) of additional.*/\1 on disk/p' | tr -d '\n'
}
echo "cifrator with what it recommends: $(size cifrator)"
echo "cifrator alone (--no-install-recommends): $(size --no-install-recommends cifrator)"
echo "cifrator with qt6-translations-l10n as a dependency: $(size --no-install-recommends cifrator qt6-translations-l10n)"
on_pc apt-get install -y -q cifrator | grep -E '^(Need to get|Setting up cifrator)'
echo "the PC's install: $((SECONDS - start)) s"
on_pc apt-get install -y -q --no-install-recommends xvfb xauth xdotool x11-utils >/dev/null
first=$(dpkg-parsechangelog -l /src/debian/changelog -S Version)
# shellcheck disable=SC2016 # ${Version} is dpkg-query's own field, not the shell's
[ "$(on_pc dpkg-query -W -f='${Version}' cifrator)" = "$first" ] || fail "cifrator $first is not installed on the PC"
window

if [ "$#" -eq 3 ]; then
    newer=$(dpkg-deb -f "$3" Version)
    step "the newer version $newer, made in a copy, is published"
    start=$SECONDS
    bash "$2/scripts/apt-repository.sh" "$repo" "$3"
else
    newer=1.0.1
    step "version 1.0.1, made in a copy, is published"
    rm -rf /tmp/cifrator-1.0.1
    cp -a /src /tmp/cifrator-1.0.1
    sed -i 's/^project(Cifrator VERSION 1.0 /project(Cifrator VERSION 1.0.1 /' /tmp/cifrator-1.0.1/CMakeLists.txt
    grep -q '^project(Cifrator VERSION 1.0.1 ' /tmp/cifrator-1.0.1/CMakeLists.txt || fail "no project(VERSION) to change"
    {
        printf 'cifrator (1.0.1) unstable; urgency=medium\n\n  * A new version for the classroom.\n\n'
        printf ' -- Cifrátor <cifrator@example.org>  Thu, 17 Dec 2026 12:00:00 +0000\n\n'
        cat /src/debian/changelog
    } > /tmp/cifrator-1.0.1/debian/changelog
    start=$SECONDS
    # On a machine shared with other builds, six cores at most.
    DEB_BUILD_OPTIONS=parallel=$(($(nproc) < 6 ? $(nproc) : 6)) \
        bash /tmp/cifrator-1.0.1/scripts/apt-repository.sh "$repo"
fi
echo "publishing $newer: $((SECONDS - start)) s"
grep -q "^URIs: $url" "$repo/cifrator.sources" || fail "the edited URIs line was not kept"

step "apt-get upgrade on the PC installs it"
start=$SECONDS
on_pc apt-get update -q >/dev/null
on_pc apt-get upgrade -y -q | grep -E '^(Need to get|Setting up cifrator|[0-9]+ upgraded)'
echo "the PC's upgrade: $((SECONDS - start)) s"
# shellcheck disable=SC2016 # ${Version} is dpkg-query's own field, not the shell's
[ "$(on_pc dpkg-query -W -f='${Version}' cifrator)" = "$newer" ] || fail "the upgrade did not install $newer"
window

step "an altered InRelease is refused"
# Someone between the server and the PC offers a package of their own: a
# new Packages index with cifrator 9.9, its hashes written into the signed
# InRelease (whose signature then no longer matches).
rm -rf /tmp/forged && mkdir -p /tmp/forged
dpkg-deb -R "$(ls "$repo"/pool/main/c/cifrator/cifrator_"${newer#*:}"_*.deb)" /tmp/forged/root
sed -i 's/^Version: .*/Version: 9.9/' /tmp/forged/root/DEBIAN/control
dpkg-deb -b /tmp/forged/root /tmp/forged/cifrator_9.9.deb >/dev/null
arch=$(dpkg --print-architecture)
packages=$repo/dists/$release/main/binary-$arch/Packages
(cd "$repo" && dpkg-scanpackages -m /tmp/forged/cifrator_9.9.deb 2>/dev/null \
    | sed "s|^Filename: .*|Filename: pool/main/c/cifrator/cifrator_9.9_$arch.deb|") > /tmp/forged/Packages
cp /tmp/forged/cifrator_9.9.deb "$repo/pool/main/c/cifrator/cifrator_9.9_$arch.deb"
cat /tmp/forged/Packages >> "$packages"
rm -f "$packages".*
python3 - "$repo/dists/$release/InRelease" "$packages" "main/binary-$arch/Packages" <<'EOF'
import hashlib, sys
inrelease, packages, name = sys.argv[1:]
data = open(packages, "rb").read()
sums = {"MD5Sum": hashlib.md5, "SHA1": hashlib.sha1, "SHA256": hashlib.sha256, "SHA512": hashlib.sha512}
rows, field = [], None
for row in open(inrelease, encoding="utf-8").read().split("\n"):
    if row and not row.startswith(" "):
        field = row.split(":")[0]
    if row.startswith(" ") and field in sums:
        listed = row.split()[-1]
        if listed.startswith(name + "."):
            continue
        if listed == name:
            row = " %s %16d %s" % (sums[field](data).hexdigest(), len(data), name)
    rows.append(row)
open(inrelease, "w", encoding="utf-8").write("\n".join(rows))
EOF
on_pc apt-get update -q > /tmp/update.txt 2>&1 || true
cat /tmp/update.txt
# gpgv (Debian 12) and sqv (Debian 13) word it differently; apt's own
# words come first.
grep -qE "An error occurred during the signature verification|signatures were invalid|signature verification failed" \
    /tmp/update.txt \
    || fail "apt did not refuse the altered InRelease"
candidate=$(on_pc apt-cache policy cifrator | sed -n 's/^ *Candidate: //p')
[ "$candidate" = "$newer" ] || fail "apt offers cifrator $candidate after the altered InRelease"
on_pc apt-cache madison cifrator | grep -q ' 9\.9 ' && fail "apt lists the forged cifrator 9.9"
on_pc apt-get upgrade -y -q > /tmp/upgrade.txt 2>&1 || true
on_pc apt-get install -y -q cifrator >> /tmp/upgrade.txt 2>&1 || true
# shellcheck disable=SC2016 # ${Version} is dpkg-query's own field, not the shell's
[ "$(on_pc dpkg-query -W -f='${Version}' cifrator)" = "$newer" ] \
    || { cat /tmp/upgrade.txt; fail "cifrator is no longer $newer on the PC"; }
echo "apt refused the altered InRelease; cifrator $newer stays"

step "every process ends"
kill "$web"
wait "$web" 2>/dev/null || true
web=""
GNUPGHOME=$key gpgconf --kill gpg-agent 2>/dev/null || true
sleep 0.5
left=()
for proc in /proc/[0-9]*; do
    [ "$(readlink "$proc/root" 2>/dev/null)" = "$pc" ] && left+=("$(tr '\0' ' ' < "$proc/cmdline")")
done
# The key's agent of this root (other roots on the machine have their own).
here=$(stat -L -c %d:%i /)
for agent in $(pgrep -f "gpg-agent --homedir $key"); do
    [ "$(stat -L -c %d:%i "/proc/$agent/root" 2>/dev/null)" = "$here" ] && left+=("the key's gpg-agent ($agent)")
done
[ ${#left[@]} -eq 0 ] || fail "still running: ${left[*]}"
echo "classroom-test: installed, upgraded, a forged repository refused, nothing left running ($((SECONDS - began)) s)"
