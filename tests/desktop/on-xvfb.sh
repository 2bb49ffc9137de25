#!/bin/sh
# on-xvfb.sh SIZE COMMAND...
# Runs COMMAND on an Xvfb of its own, one screen of SIZE (WIDTHxHEIGHT, 24 bits), with DISPLAY and
# XAUTHORITY set for it, and ends the X server afterwards; exits with COMMAND's status.
# The X server picks its display number itself (-displayfd): it takes the first number whose
# sockets it can bind, and names it only once it listens. xvfb-run -a guesses a number from the
# lock files in /tmp instead, which a server of another root that shares /tmp/.X11-unix (CI's
# fresh roots do) never wrote. Only clients with the cookie of this run are let in, so that a
# client that reaches another test's server is refused loudly instead of drawing there. The
# server never resets (-noreset): by default it resets whenever its last client leaves, and
# closes on the way every connection still in its handshake, so a window manager that connected
# just as the first xprop of under-wm.sh went was refused (openbox: "Failed to open the display",
# 5 starts in 352 with 16 at once on 3 cores; none in 400 with -noreset). Where the X server ends
# before COMMAND does, its exit and its log are printed.
# SPDX-FileCopyrightText: 2026 The Пультократ developers
# SPDX-License-Identifier: GPL-3.0-or-later
set -u
if [ "$#" -lt 2 ]; then
    echo "usage: on-xvfb.sh WIDTHxHEIGHT COMMAND..." >&2
    exit 2
fi
size=$1
shift
dir=$(mktemp -d)
xvfb=
cleanup() {
    if [ -n "$xvfb" ]; then
        kill "$xvfb" 2>/dev/null
        wait "$xvfb" 2>/dev/null
    fi
    rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
# The server reads the cookie at its start; an entry for the display it will pick is added for
# the clients once it is known (the server takes a cookie whatever display its entry names).
cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
: >"$dir/auth"
xauth -q -f "$dir/auth" add :0 MIT-MAGIC-COOKIE-1 "$cookie"
# The number comes on descriptor 3 once the server takes connections.
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset -auth "$dir/auth" \
    3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
xvfb=$!
tries=0
until [ -s "$dir/display" ]; do
    tries=$((tries + 1))
    if [ "$tries" -gt 600 ] || ! kill -0 "$xvfb" 2>/dev/null; then
        echo "on-xvfb.sh: Xvfb did not start:" >&2
        cat "$dir/xvfb.log" >&2
        exit 1
    fi
    sleep 0.05
done
display=:$(head -n 1 "$dir/display")
xauth -q -f "$dir/auth" add "$display" MIT-MAGIC-COOKIE-1 "$cookie"
DISPLAY=$display XAUTHORITY=$dir/auth "$@"
status=$?
if ! kill -0 "$xvfb" 2>/dev/null; then
    wait "$xvfb"
    echo "on-xvfb.sh: the X server $display ended (status $?) before the command did; its log:" >&2
    cat "$dir/xvfb.log" >&2
    xvfb=
    [ "$status" -ne 0 ] || status=1
fi
exit "$status"
