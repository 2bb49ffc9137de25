#!/usr/bin/env bash
# The desktop monkey for as long as you like: the whole program, built with ASan, UBSan and LSan,
# on a virtual X server under openbox, played by random real input through the X server, aimed
# now and then at the money bag and the licence (tests/desktop/monkey.sh says what it sends, how it
# aims and what it checks).
#   bash scripts/monkey.sh [seconds] [seed]     (default 600 s, a random seed)
# The seed is printed with any failure, and the last events before it.
# SPDX-FileCopyrightText: 2026 The Пультократ developers
# SPDX-License-Identifier: GPL-3.0-or-later
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
seed=${2:-$RANDOM}
bash scripts/install-deps.sh --test
cmake --preset asan >/dev/null
cmake --build --preset asan --target pultokrat xdesk
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=xcb QT_FONT_DPI=96 DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent
# Under the sanitizers the program answers more slowly.
export MONKEY_PING_MS=${MONKEY_PING_MS:-20000}
# A session bus of its own, for the accessibility bus that the monkey's eyes read.
sh tests/desktop/on-xvfb.sh 1280x1024 sh tests/desktop/under-wm.sh openbox dbus-run-session -- \
    bash tests/desktop/monkey.sh "$seconds" "$seed" build-sanitize/pultokrat \
    build-sanitize/tests/desktop/xdesk
