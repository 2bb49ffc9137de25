#!/usr/bin/env bash
# Installs what is missing, builds the game in release mode and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DPULTOKRAT_BENCHMARKS=OFF >/dev/null
cmake --build build-release --target pultokrat pultokrat_icons
exec ./build-release/pultokrat
