#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds and checks the Debian package as a build daemon would, inside a
# fresh root of one Debian release made by in-debian-root.sh, as root there,
# with the checkout in /src:
#
#     bash scripts/in-debian-root.sh bookworm bash scripts/package-in-root.sh
#
# 1. the build dependencies from debian/control alone (with build-essential),
#    installed with apt;
# 2. as the user "builder": the source package made by dpkg-source -b, then
#    unpacked and built by dpkg-buildpackage with no network (its own empty
#    network namespace);
# 3. lintian --pedantic on the source and the binaries: an error, a warning
#    or a pedantic tag fails; info tags are shown;
# 4. the package installed with apt, without the packages it only
#    recommends (Qt's translations, a build dependency, removed first),
#    hardening-check on the installed program (PIE, stack
#    protector, RELRO and BIND_NOW must say yes), its autopkgtest run against
#    it (autopkgtest -- null, in this root), and the package removed again;
# 5. beside 2, a binary-only rebuild (binNMU, version +b1), as Debian's
#    build daemons make one on each library transition: made with
#    dch --bin-nmu and built as in 2;
# 6. a school's repository, with this root as the school's server and a
#    second fresh root as a classroom PC (classroom-test.sh): the package of
#    2 installed from it, the binNMU of 5 published as the newer version
#    and upgraded to.
#
# With --twice (the long checks), steps 1 and 2 alone, twice, in two
# different folders minutes apart; the .deb files of the two builds must be
# byte for byte the same, and where they are not, diffoscope shows how.
set -euo pipefail
mode=${1:-check}
case "$mode" in
    check | --twice) ;;
    *) echo "package-in-root: unknown mode '$mode' (--twice)" >&2; exit 2 ;;
esac
if [ ! -f /src/debian/control ] || [ "$(id -u)" -ne 0 ]; then
    echo "package-in-root: run as root inside a root made by in-debian-root.sh" >&2
    exit 2
fi
export DEBIAN_FRONTEND=noninteractive
apt_install() { apt-get install -y -q --no-install-recommends "$@"; }
version=$(sed -n '1s/^cifrator (\([^)]*\)).*/\1/p' /src/debian/changelog)
arch=$(dpkg --print-architecture)
deb=cifrator_${version}_${arch}.deb

echo "=== package: build dependencies from debian/control"
apt-get update -q
apt-get build-dep -y -q --no-install-recommends /src
id builder >/dev/null 2>&1 || useradd --create-home --shell /bin/bash builder

# Made by the user builder in the folder $1 of its home: the source package,
# then the package, built without network.
build() {
    local place=/home/builder/$1
    runuser -u builder -- mkdir -p "$place/cifrator-$version"
    tar -C /src -cf - . | runuser -u builder -- tar -C "$place/cifrator-$version" -xf -
    echo "=== package: dpkg-source -b (in $place)"
    runuser -u builder -- bash -c "cd '$place' && dpkg-source -b cifrator-$version && rm -r cifrator-$version \
        && dpkg-source -x cifrator_$version.dsc cifrator-$version"
    echo "=== package: dpkg-buildpackage as $(id -un builder), without network (in $place)"
    unshare --net -- runuser -u builder -- bash -c "
        set -e
        if timeout 5 bash -c 'exec 3<>/dev/tcp/deb.debian.org/80' 2>/dev/null; then
            echo 'package-in-root: the network is reachable; not building'; exit 1
        fi
        echo 'package-in-root: no network here'
        cd '$place/cifrator-$version' && dpkg-buildpackage -us -uc"
}

if [ "$mode" = --twice ]; then
    build first
    # A different time as well as a different folder.
    sleep 61
    build second
    status=0
    for file in /home/builder/first/*.deb; do
        name=$(basename "$file")
        sha256sum "$file" "/home/builder/second/$name"
        if cmp -s "$file" "/home/builder/second/$name"; then
            echo "reproducible: $name"
        else
            echo "NOT reproducible: $name"
            status=1
        fi
    done
    if [ "$status" -ne 0 ]; then
        apt_install diffoscope-minimal
        for file in /home/builder/first/*.deb; do
            cmp -s "$file" "/home/builder/second/$(basename "$file")" \
                || diffoscope "$file" "/home/builder/second/$(basename "$file")" || true
        done
    fi
    exit "$status"
fi

# The binNMU, built beside the package (its own process group, so that all
# of it ends with this script whatever happens); its log is shown where it
# fails.
apt_install devscripts
binnmu() {
    # Not named cifrator-VERSION, which dch would rename to the new version.
    local place=/home/builder/binnmu
    runuser -u builder -- mkdir -p "$place/src"
    tar -C /src -cf - . | runuser -u builder -- tar -C "$place/src" -xf -
    runuser -u builder -- bash -c "set -e; cd '$place/src' \
        && DEBEMAIL='cifrator@example.org' DEBFULLNAME='Cifrátor' \
           dch --bin-nmu 'Rebuild against the release'\''s current libraries.' && head -n 1 debian/changelog"
    unshare --net -- runuser -u builder -- bash -c "cd '$place/src' \
        && dpkg-buildpackage -B -us -uc -J$(( $(nproc) < 6 ? $(nproc) : 6 ))"
    ls "$place"/cifrator_"$version"+b1_"$arch".deb
}
set -m
binnmu > /tmp/binnmu.log 2>&1 &
binnmu_pid=$!
set +m
trap 'kill -- -"$binnmu_pid" 2>/dev/null || true' EXIT

build package
out=/home/builder/package
echo "=== package: lintian --pedantic (source and binaries)"
apt_install lintian
runuser -u builder -- lintian --pedantic --display-info --fail-on error,warning,pedantic \
    "$out/cifrator_${version}_${arch}.changes"
echo "lintian: no error, warning or pedantic tag"

echo "=== package: the binNMU"
if wait "$binnmu_pid"; then
    sed -n '/^cifrator (/p; /dpkg-buildpackage: info: binary-only/p; /\.deb$/p' /tmp/binnmu.log
    echo "package-in-root: the binNMU $version+b1 built, its tests passed"
else
    tail -n 60 /tmp/binnmu.log
    echo "package-in-root: the binNMU did not build"
    exit 1
fi

echo "=== package: install, autopkgtest, remove"
# The program only recommends Qt's translations; they came here as a build
# dependency, and go, so that it is installed and tested without them.
apt-get purge -y -q qt6-translations-l10n
apt_install "$out/$deb"
echo "=== package: hardening-check /usr/bin/cifrator"
# Its exit status also counts lines that are known false reports (fortify
# where no protectable call is made with a size the compiler cannot see);
# these four must say yes.
hardening-check /usr/bin/cifrator | tee /tmp/hardening-check.txt || true
for line in "Position Independent Executable" "Stack protected" "Read-only relocations" "Immediate binding"; do
    if ! grep -q "^ $line: yes" /tmp/hardening-check.txt; then
        echo "package-in-root: hardening-check does not say yes to: $line"
        exit 1
    fi
done
apt_install autopkgtest
autopkgtest "$out/cifrator_${version}.dsc" "$out/$deb" -- null
# The program only recommends Qt's translations: its tests ran without them.
if dpkg-query -W -f='${Status}' qt6-translations-l10n 2>/dev/null | grep -q "ok installed"; then
    echo "package-in-root: qt6-translations-l10n was installed; the tests did not run without it"
    exit 1
fi
echo "package-in-root: the installed program and its tests ran without qt6-translations-l10n"
apt-get remove --purge -y -q cifrator
if [ -e /usr/bin/cifrator ] || dpkg-query -W -f='${Status}' cifrator 2>/dev/null | grep -q installed; then
    echo "package-in-root: cifrator is still there after its removal"
    exit 1
fi

echo "=== package: a school's repository, a classroom PC"
bash /src/scripts/classroom-test.sh "$out/$deb" \
    /home/builder/binnmu/src "/home/builder/binnmu/cifrator_$version+b1_$arch.deb"
echo "package-in-root: built without network as a user, lintian clean, installed, tested and removed; the binNMU built; the classroom repository works"
