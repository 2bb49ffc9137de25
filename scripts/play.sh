#!/usr/bin/env bash
# Installs what building and running the game needs where it is missing (scripts/install-deps.sh
# --play says what), builds the game in release mode (the CMake preset "release") and starts it.
# It says where the game is, which starts it again without building.
# SPDX-FileCopyrightText: 2026 The Пультократ developers
# SPDX-License-Identifier: GPL-3.0-or-later
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --play
cmake --preset release >/dev/null
cmake --build --preset release --target pultokrat pultokrat_icons
echo "Starting the game: $PWD/build-release/pultokrat"
status=0
./build-release/pultokrat || status=$?
echo "To play again without building: $PWD/build-release/pultokrat"
exit $status
