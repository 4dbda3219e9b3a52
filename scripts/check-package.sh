#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# After the build in build/: makes the Debian package, checks it with lintian,
# installs it with apt,
# validates the menu entry and metainfo it put in place, starts the installed
# program on a virtual X server and waits for its window, then removes the
# package again. A Cifrátor installed on this machine before is left alone.
set -euo pipefail
cd "$(dirname "$0")/.."
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
if dpkg-query -W -f='${Status}' cifrator 2>/dev/null | grep -q "install ok installed"; then
    echo "check-package: the package cifrator is installed here already; not checking the package"
    exit 0
fi

rm -f build/cifrator_*.deb
(cd build && cpack -G DEB)
package=$(ls build/cifrator_*.deb)
# As a Debian maintainer would take it: no error and no warning of lintian.
# (It warns about running as root on its own line, which is no finding.)
lintian --info --fail-on error,warning "$package"
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "./$package"
trap 'DEBIAN_FRONTEND=noninteractive $sudo apt-get remove -y cifrator' EXIT

id=cz.cifrator.Cifrator
desktop-file-validate "/usr/share/applications/$id.desktop"
appstreamcli validate --no-net "/usr/share/metainfo/$id.metainfo.xml"
for icon in scalable/apps/$id.svg 16x16/apps/$id.png 48x48/apps/$id.png 256x256/apps/$id.png; do
    test -s "/usr/share/icons/hicolor/$icon"
done
xvfb-run -a bash tests/app/window_appears.sh /usr/bin/cifrator "Cifrátor v.1.0"
echo "check-package: the package installs, validates and starts"
