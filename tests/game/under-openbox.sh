#!/bin/sh
# Runs a command on the X display under the openbox window manager, once openbox has taken the
# display (it sets _NET_SUPPORTING_WM_CHECK on the root window), and stops openbox afterwards.
# Without openbox or xprop the command runs alone; a test that needs the window manager skips.
# SPDX-FileCopyrightText: 2026 The Пультократ developers
# SPDX-License-Identifier: GPL-3.0-or-later
set -u
if ! command -v openbox >/dev/null 2>&1 || ! command -v xprop >/dev/null 2>&1; then
    exec "$@"
fi
# Openbox's own settings, less the animation of minimising and restoring: with it, a click soon
# after a restore was now and then lost (1 run in 8 under load), without it none in 16.
config=$(mktemp)
trap 'rm -f "$config"' EXIT
sed 's|<animateIconify>yes</animateIconify>|<animateIconify>no</animateIconify>|' \
    /etc/xdg/openbox/rc.xml >"$config" 2>/dev/null || : >"$config"
# No session bus: openbox and the test would otherwise autolaunch one through the X server.
DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent openbox --sm-disable --config-file "$config" \
    >/dev/null 2>&1 &
wm=$!
tries=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    tries=$((tries + 1))
    if [ "$tries" -gt 400 ] || ! kill -0 "$wm" 2>/dev/null; then
        echo "openbox did not take the display" >&2
        kill "$wm" 2>/dev/null
        exit 1
    fi
    sleep 0.05
done
"$@"
status=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
exit "$status"
