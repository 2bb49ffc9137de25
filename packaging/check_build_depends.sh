#!/usr/bin/env bash
# `bash scripts/install-deps.sh --package && dpkg-buildpackage -us -uc -b` works on a fresh Debian
# 12: the packages that the --package setup installs cover build-essential, which
# dpkg-buildpackage always asks for, and every build dependency of debian/control.
# SPDX-FileCopyrightText: 2026 The Пультократ developers
# SPDX-License-Identifier: GPL-3.0-or-later
set -euo pipefail
cd "$(dirname "$0")/.."
listed() { sed -n "/^$1=(/,/^)/p" scripts/install-deps.sh | grep -oE '^\s+[a-z0-9][a-z0-9.+-]+' | tr -d ' '; }
installed=$(listed play; listed package)
# One name a line, without versions, build profiles or architecture qualifiers; debhelper-compat
# is a virtual package of debhelper.
build_depends=$(sed -n '/^Build-Depends:/,/^[A-Z]/p' debian/control | sed '1s/^Build-Depends://;$d' |
    tr ',' '\n' | sed -E 's/[[(<].*//; s/:[a-z]+//; s/^\s+//; s/\s+$//' | grep -v '^$' |
    sed 's/^debhelper-compat$/debhelper/')
status=0
for package in build-essential $build_depends; do
    grep -qxF "$package" <<<"$installed" ||
        { echo "install-deps.sh --package does not install $package, which dpkg-buildpackage needs"; status=1; }
done
[ $status -eq 0 ] && echo "install-deps.sh --package installs: build-essential $(echo $build_depends)"
exit $status
