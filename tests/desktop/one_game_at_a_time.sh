#!/usr/bin/env bash
# A second start while the game runs, on a real X server with a window manager and a session bus:
# it shows no window of its own, not even for a moment, ends with status 0 and the running game's
# window comes to the front, also from minimised (with xdotool, which minimises it) and with a
# launcher's startup id; without a bus a second start is a game of its own; the second start opens
# no network socket and writes no file.
# SPDX-FileCopyrightText: 2026 The Пультократ developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Run as: sh tests/desktop/on-xvfb.sh 1280x1024 dbus-run-session -- sh tests/desktop/under-wm.sh \
#         openbox bash this-script PROGRAM [KEEPS_TO_ITSELF_SCRIPT]
set -euo pipefail
program=$1
keeps_to_itself=${2:-}
export QT_QPA_PLATFORM=xcb

pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    exit 1
}

# Waits up to ten seconds for a command to succeed.
wait_for() {
    for _ in $(seq 100); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# The managed windows whose WM_CLASS is the game's, and the window in front.
game_windows() {
    local ids
    ids=$(xprop -root _NET_CLIENT_LIST | grep -o '0x[0-9a-f]*' || true)
    for id in $ids; do
        xprop -id "$id" WM_CLASS 2>/dev/null | grep -q '"pultokrat"' && echo "$id"
    done
    return 0
}
active_window() { xprop -root _NET_ACTIVE_WINDOW | grep -o '0x[0-9a-f]*' | head -1; }
top_window() { xprop -root _NET_CLIENT_LIST_STACKING | grep -o '0x[0-9a-f]*' | tail -1; }
same_window() { [ $((16#${1#0x})) -eq $((16#${2#0x})) ]; }
window_count_is() { [ "$(game_windows | wc -l)" -eq "$1" ]; }
bus_name_owned() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:io.github.pultokrat | grep -q 'boolean true'
}

xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 0x || fail "no window manager: run under tests/desktop/under-wm.sh"

"$program" &
first=$!
pids+=($first)
wait_for window_count_is 1 || fail "the game's window did not show"
wait_for bus_name_owned || fail "the game did not take its name on the session bus"
game=$(game_windows)

# Another program's window over the game, and the keyboard with it.
xmessage -name cover -geometry 400x300+0+0 "cover" &
pids+=($!)
wait_for bash -c "xprop -root _NET_ACTIVE_WINDOW | grep -q 0x && ! xprop -id \$(xprop -root _NET_ACTIVE_WINDOW | grep -o '0x[0-9a-f]*' | head -1) WM_CLASS | grep -q pultokrat" ||
    fail "the covering window did not take the keyboard"
same_window "$(top_window)" "$game" && fail "the covering window is not in front"

# Nothing of the second start may show, not even for a moment: every window mapped on the screen
# while it runs is written down.
maps=$(mktemp)
xev -root -event substructure >"$maps" &
spy=$!
pids+=($spy)
sleep 0.3 # xev has chosen its events
status=0
timeout 20 "$program" --some-argument || status=$?
[ $status -eq 0 ] || fail "the second start ended with status $status"
sleep 0.3 # the window manager has framed whatever was mapped
kill "$spy"
if grep -q '^MapNotify' "$maps"; then
    fail "the second start showed a window: $(grep -A2 '^MapNotify' "$maps" | tr '\n' ' ')"
fi
rm -f "$maps"
kill -0 "$first" 2>/dev/null || fail "the running game ended"
wait_for bash -c "[ \$(($(printf '16#%s' "${game#0x}"))) -eq \$((16#\$(xprop -root _NET_ACTIVE_WINDOW | grep -o '0x[0-9a-f]*' | head -1 | cut -c3-))) ]" ||
    fail "the running game did not take the keyboard (active: $(active_window), game: $game)"
same_window "$(top_window)" "$game" || fail "the running game is not in front"
window_count_is 1 || fail "a second game window opened"
echo "a second start handed over: the running game is active and in front"

# Minimised, and started again from a launcher with its startup notification id: the game comes
# back, active, and the launcher's notification ends.
wm_state() { xprop -id "$game" WM_STATE | sed -n 's/.*window state: //p'; }
if command -v xdotool >/dev/null; then
    xdotool windowminimize "$((16#${game#0x}))"
    wait_for bash -c "xprop -id $game WM_STATE | grep -q Iconic" || fail "the game did not minimise"
    now=$(xdotool getactivewindow 2>/dev/null || echo 0)
    status=0
    DESKTOP_STARTUP_ID="launcher-test-$$" timeout 20 "$program" || status=$?
    [ $status -eq 0 ] || fail "the second start ended with status $status"
    wait_for bash -c "[ \"\$(xprop -id $game WM_STATE | sed -n 's/.*window state: //p')\" = Normal ]" ||
        fail "the minimised game did not come back (WM_STATE $(wm_state))"
    wait_for bash -c "[ \$(($(printf '16#%s' "${game#0x}"))) -eq \$((16#\$(xprop -root _NET_ACTIVE_WINDOW | grep -o '0x[0-9a-f]*' | head -1 | cut -c3-))) ]" ||
        fail "the restored game did not take the keyboard (active: $(active_window), before: $now)"
    echo "a second start brought the minimised game back, active"
fi

# The second start under strace: a unix socket to the session bus, no network, no file written.
if [ -n "$keeps_to_itself" ] && command -v strace >/dev/null; then
    bash "$keeps_to_itself" "$program" || fail "the second start did not keep to itself"
    kill -0 "$first" 2>/dev/null || fail "the running game ended"
fi

# Without a session bus there is nobody to ask: the start is a game of its own, as before.
DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent "$program" &
pids+=($!)
wait_for window_count_is 2 || fail "without a session bus the game did not start"
echo "without a session bus a start is a game of its own"
