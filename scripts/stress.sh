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
# The tester bounds the growth of the heap in use at the game's fresh starts (16 MiB): more is a
# leak, whatever the sanitizers keep besides. Of that, AddressSanitizer's record of the call stacks
# that allocate and free would grow without end (each distinct stack is kept for good, 30 frames
# deep by default, and random play makes new ones): 2 frames keep it small. A report still shows the
# whole stack of the faulty access. Options given in ASAN_OPTIONS come last and win: for the whole
# allocation and release stacks of a use after free, replay with
#   ASAN_OPTIONS=malloc_context_size=30 bash scripts/stress.sh STEPS SEED
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:malloc_context_size=2${ASAN_OPTIONS:+:$ASAN_OPTIONS}
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
QT_QPA_PLATFORM=offscreen ./build-sanitize/tests/stress/pultokrat_stress --steps "$steps" --seed "$seed"
