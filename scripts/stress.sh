#!/usr/bin/env bash
# The long stress run: the real game played by random events under ASan, UBSan and LSan.
#   bash scripts/stress.sh [steps] [seed]     (default 1 000 000 steps, a random seed)
# The seed is printed; the same steps and seed replay a failure exactly.
# SPDX-FileCopyrightText: 2026 The Пультократ developers
# SPDX-License-Identifier: GPL-3.0-or-later
set -euo pipefail
cd "$(dirname "$0")/.."
steps=${1:-1000000}
seed=${2:-$RANDOM$RANDOM}
bash scripts/install-deps.sh --play
cmake --preset asan >/dev/null
cmake --build --preset asan --target pultokrat_stress
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The sanitizers keep freed memory in quarantine (256 MiB by default) before reusing it, so the
# resident memory may grow that much more than in a plain build.
QT_QPA_PLATFORM=offscreen ./build-sanitize/tests/stress/pultokrat_stress --steps "$steps" --seed "$seed" \
    --rss-growth-mib 384
