#!/usr/bin/env bash
# Installs what building and running the game needs where it is missing (scripts/install-deps.sh
# --play says what), builds the game in release mode (the CMake preset "release") and starts it.
# SPDX-FileCopyrightText: 2026 The Пультократ developers
# SPDX-License-Identifier: GPL-3.0-or-later
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --play
cmake --preset release >/dev/null
cmake --build --preset release --target pultokrat pultokrat_icons
exec ./build-release/pultokrat
