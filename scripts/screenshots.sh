#!/usr/bin/env bash
# Renders every screen in its characteristic looks to docs/screenshots/ (the ones the README
# shows), and the same at device pixel ratio 2 to build/screenshots-2x/ for a look at crispness.
# SPDX-FileCopyrightText: 2026 The Пультократ developers
# SPDX-License-Identifier: GPL-3.0-or-later
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --test

cmake --preset debug >/dev/null
cmake --build --preset debug --target shoot

# The figures of the ratings screen are written the Russian way where that locale exists.
locale=C.UTF-8
if locale -a 2>/dev/null | grep -qix 'ru_RU.utf8'; then
    locale=ru_RU.UTF-8
fi
export LC_ALL=$locale QT_QPA_PLATFORM=offscreen QT_FONT_DPI=96
QT_SCALE_FACTOR=1 ./build/tests/screenshots/shoot docs/screenshots
QT_SCALE_FACTOR=2 ./build/tests/screenshots/shoot build/screenshots-2x
