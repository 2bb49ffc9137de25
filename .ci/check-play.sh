#!/usr/bin/env bash
# The README's play command on a fresh Debian 12, as root: in a new root made by .ci/fresh-debian,
# `bash scripts/play.sh` installs what it needs, builds the game and starts it on an Xvfb of this
# machine. The check passes when the window of Form1 is shown (its caption, mapped, drawn by the
# program built in the root); the game is then ended.
#   bash .ci/check-play.sh DIR      DIR: scratch folder for the root
# Prints the time to the shown window and how much the root grew. Runs as root.
# SPDX-FileCopyrightText: 2026 The Пультократ developers
# SPDX-License-Identifier: GPL-3.0-or-later
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:?usage: bash .ci/check-play.sh DIR}
limit=${PLAY_CHECK_SECONDS:-2400}
source scripts/host-display.sh

log=$(mktemp -d)
play_pid=
# Ends what still runs inside the root, so that fresh-debian returns and unmounts what it bound
# into the root (it is never killed itself, so that it always does).
end_root_processes() {
    local root proc
    root=$(realpath "$dir")
    for proc in /proc/[0-9]*; do
        [ "$(readlink "$proc/root" 2>/dev/null)" = "$root" ] && kill "${proc#/proc/}" 2>/dev/null
    done
    return 0
}
cleanup() {
    if [ -n "$play_pid" ]; then
        end_root_processes
        wait "$play_pid" 2>/dev/null || true
    fi
    stop_display
    rm -rf "$log"
}
trap cleanup EXIT

start_display

SECONDS=0
bash .ci/fresh-debian "$dir" --src . -- bash scripts/play.sh >"$log/play" 2>&1 &
play_pid=$!

status=0
game=$(realpath "$dir")/src/build-release/pultokrat
if wait_for_game_window "$game" "$play_pid" "$limit"; then
    seconds=$SECONDS
    size=$(xwininfo -id "$game_window" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w " x " h}')
    echo "Form1 shown after $seconds s: window $game_window, $size, process $game_pid ($game)"
    kill "$game_pid"
else
    echo "FAIL: no window \"$game_caption\" of the game built in the root after $SECONDS s"
    captioned_windows | sed 's/^/  shown with that caption: window, process, program: /'
    status=1
    end_root_processes
fi
wait "$play_pid" 2>/dev/null || true
play_pid=
if [ $status -ne 0 ]; then
    echo "The play command said:"
    tail -n 40 "$log/play"
else
    grep -E -A1 '^(Installing|Every package)' "$log/play" || true
    total=$(du -sxm "$dir" | cut -f1)
    clone=$(du -sxm "$dir/src" | cut -f1)
    echo "root: $((total - clone)) MB besides the clone, which holds $clone MB with its build"
fi
exit $status
