#!/usr/bin/env bash
# Builds the game and runs the fast loop under the C, English, Russian and German locales, then
# the whole-process checks once, so that every test runs. With --sanitize: the whole suite built
# with ASan, UBSan and LSan.
# First installs what is missing of the packages the game and the tests need
# (scripts/install-deps.sh --test says what) and generates the locales.
# SPDX-FileCopyrightText: 2026 The Пультократ developers
# SPDX-License-Identifier: GPL-3.0-or-later
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --test
bash scripts/install-test-locales.sh

jobs=$(nproc)
if [ "${1:-}" = "--sanitize" ]; then
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    cmake --preset asan >/dev/null
    cmake --build --preset asan
    ctest --test-dir build-sanitize --output-on-failure -j "$jobs" -LE no-sanitizer
    exit 0
fi

cmake --preset debug >/dev/null
cmake --build --preset debug
# The fast loop (the test preset "quick": every test but the whole-process checks) per locale.
for locale in C en_US.UTF-8 ru_RU.UTF-8 de_DE.UTF-8; do
    echo "== tests under LC_ALL=$locale"
    LC_ALL=$locale ctest --preset quick -j "$jobs"
done
# Then what the fast loop leaves out: the whole-process checks, once.
echo "== the whole-process checks"
ctest --test-dir build --output-on-failure -j "$jobs" -L whole-process
