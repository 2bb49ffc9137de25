#!/bin/sh
# under-wayland.sh COMPOSITOR COMMAND...
# Runs COMMAND as a native Wayland client of COMPOSITOR (weston or mutter), started headless with
# one 1280 x 1024 output in a runtime folder and home of its own, once its socket is there, and
# stops it afterwards; exits with COMMAND's status. COMMAND gets WAYLAND_DISPLAY and no DISPLAY:
# the game must run on Wayland itself. mutter runs inside a session bus of its own, with a
# stand-in system bus (it aborts without one) and without Xwayland. Exits 77 where the compositor
# is not installed.
# SPDX-FileCopyrightText: 2026 The Пультократ developers
# SPDX-License-Identifier: GPL-3.0-or-later
set -u
if [ "$#" -lt 2 ]; then
    echo "usage: under-wayland.sh weston|mutter COMMAND..." >&2
    exit 2
fi
name=$1
shift
case "$name" in
weston | mutter) ;;
*)
    echo "under-wayland.sh: unknown compositor $name" >&2
    exit 2
    ;;
esac
if ! command -v "$name" >/dev/null 2>&1; then
    echo "SKIP: $name is not installed"
    exit 77
fi
if [ "$name" = mutter ] && [ -z "${PULTOKRAT_SESSION_BUS:-}" ]; then
    # Again inside a session bus of its own, which ends with the command.
    PULTOKRAT_SESSION_BUS=1 exec dbus-run-session -- sh "$0" "$name" "$@"
fi
runtime=$(mktemp -d)
chmod 700 "$runtime"
trap 'rm -rf "$runtime"' EXIT
mkdir -p "$runtime/home/.config"
socket=wl-pultokrat
unset DISPLAY
export XDG_RUNTIME_DIR=$runtime HOME=$runtime/home XDG_CONFIG_HOME=$runtime/home/.config
case "$name" in
weston)
    setsid weston --backend=headless-backend.so --width=1280 --height=1024 --idle-time=0 \
        --socket=$socket >"$runtime/compositor.log" 2>&1 &
    ;;
mutter)
    dbus-daemon --session --address="unix:path=$runtime/sysbus" --nofork >/dev/null 2>&1 &
    bus=$!
    DBUS_SYSTEM_BUS_ADDRESS=unix:path=$runtime/sysbus XDG_SESSION_TYPE=wayland \
        XDG_CURRENT_DESKTOP=GNOME GSETTINGS_BACKEND=memory \
        setsid mutter --wayland --headless --no-x11 --virtual-monitor 1280x1024 \
        --wayland-display=$socket >"$runtime/compositor.log" 2>&1 &
    ;;
esac
compositor=$!
tries=0
until [ -S "$runtime/$socket" ]; do
    tries=$((tries + 1))
    if [ "$tries" -gt 400 ] || ! kill -0 "$compositor" 2>/dev/null; then
        echo "$name did not open its socket" >&2
        cat "$runtime/compositor.log" >&2
        kill -9 -"$compositor" 2>/dev/null
        [ -n "${bus:-}" ] && kill "$bus" 2>/dev/null
        exit 1
    fi
    sleep 0.05
done
WAYLAND_DISPLAY=$socket PULTOKRAT_COMPOSITOR=$name "$@"
status=$?
kill -TERM -"$compositor" 2>/dev/null
tries=0
while kill -0 "$compositor" 2>/dev/null && [ "$tries" -lt 40 ]; do
    tries=$((tries + 1))
    sleep 0.05
done
kill -9 -"$compositor" 2>/dev/null
wait "$compositor" 2>/dev/null
if [ -n "${bus:-}" ]; then
    kill "$bus" 2>/dev/null
    wait "$bus" 2>/dev/null
fi
exit "$status"
