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
caption='"Пультократ" - программа для тех, кто знает толк в телевидении !'

if ! command -v Xvfb >/dev/null || ! command -v xwininfo >/dev/null || ! command -v xprop >/dev/null; then
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
        --no-install-recommends xvfb x11-utils >/dev/null
fi

display=
for n in $(seq 140 199); do
    if [ ! -e /tmp/.X11-unix/X$n ] && [ ! -e /tmp/.X$n-lock ]; then
        display=:$n
        break
    fi
done
[ -n "$display" ] || { echo "check-play: no free X display" >&2; exit 1; }

log=$(mktemp -d)
xvfb_pid=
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
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$log"
}
trap cleanup EXIT

Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$log/xvfb" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X${display#:}" ] && break
    sleep 0.2
done
export DISPLAY=$display LC_ALL=C.UTF-8 # xwininfo writes the caption in the locale's encoding

SECONDS=0
bash .ci/fresh-debian "$dir" --src . -- bash scripts/play.sh >"$log/play" 2>&1 &
play_pid=$!

window=
while [ $SECONDS -lt "$limit" ] && kill -0 "$play_pid" 2>/dev/null; do
    window=$(xwininfo -root -tree 2>/dev/null | grep -F "\"$caption\":" | awk '{print $1}' | head -1 || true)
    if [ -n "$window" ] && xwininfo -id "$window" 2>/dev/null | grep -q 'Map State: IsViewable'; then
        break
    fi
    window=
    sleep 2
done
seconds=$SECONDS

status=0
if [ -z "$window" ]; then
    echo "FAIL: no window \"$caption\" shown after $seconds s"
    status=1
    end_root_processes
else
    pid=$(xprop -id "$window" _NET_WM_PID | awk '{print $3}')
    exe=$(readlink "/proc/$pid/exe" || true)
    size=$(xwininfo -id "$window" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w " x " h}')
    if [ "$exe" != "$(realpath "$dir")/src/build-release/pultokrat" ]; then
        echo "FAIL: the window belongs to process $pid ($exe), not to the game built in the root"
        status=1
        end_root_processes
    else
        echo "Form1 shown after $seconds s: window $window, $size, process $pid ($exe)"
        kill "$pid"
    fi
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
