#!/usr/bin/env bash
# The installed game draws with the fonts and speaks Qt's Russian that the play setup installs:
# every such package of scripts/install-deps.sh is a dependency of the Debian package too.
# SPDX-FileCopyrightText: 2026 The Пультократ developers
# SPDX-License-Identifier: GPL-3.0-or-later
set -euo pipefail
cd "$(dirname "$0")/.."
depends=$(sed -n '/^Package: pultokrat/,$p' debian/control | sed -n '/^Depends:/,/^[A-Z]/p')
wanted=$(sed -n '/^play=(/,/^)/p' scripts/install-deps.sh | grep -oE '^\s+(fonts-[a-z0-9-]+|qt6-translations-l10n)\b' | tr -d ' ')
status=0
for package in $wanted; do
    grep -qE "^\s+$package," <<<"$depends" || { echo "debian/control: pultokrat does not depend on $package"; status=1; }
done
[ $status -eq 0 ] && echo "the package depends on: $(echo $wanted)"
exit $status
