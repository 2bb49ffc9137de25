#!/bin/sh
# on-two-monitors.sh LAYOUT COMMAND...
# Starts an X server of its own with two monitors side by side, each 1280 x 1024, on Xorg's
# dummy driver, and runs COMMAND on it; exits with COMMAND's status. LAYOUT is randr (one output
# of 2560 x 1024 that RandR splits into two monitors, which xrandr can shrink or take away while
# COMMAND runs) or xinerama (two screens that Xinerama joins; Qt then sees one screen across both). The
# monitors are handed to COMMAND in PULTOKRAT_MONITORS as x,y,width,height;... . Where Xorg or its
# dummy driver is missing or the server does not start, exits 77 (the test is skipped).
# SPDX-FileCopyrightText: 2026 The Пультократ developers
# SPDX-License-Identifier: GPL-3.0-or-later
set -u
if [ "$#" -lt 2 ]; then
    echo "usage: on-two-monitors.sh randr|xinerama COMMAND..." >&2
    exit 2
fi
layout=$1
shift
# The server itself, not Debian's wrapper, which lets only the console's user start it: with the
# dummy driver it needs no console, no input devices and no root.
xorg=/usr/lib/xorg/Xorg
driver=/usr/lib/xorg/modules/drivers/dummy_drv.so
if [ ! -x "$xorg" ] || [ ! -e "$driver" ] || ! command -v xrandr >/dev/null 2>&1; then
    echo "skipped: Xorg, its dummy driver (xserver-xorg-video-dummy) or xrandr is missing" >&2
    exit 77
fi
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir "$dir/conf.d"
monitor='Section "Monitor"
    Identifier "monitor"
    HorizSync 5.0-1000.0
    VertRefresh 5.0-200.0
    Modeline "2560x1024" 216.00 2560 2656 2880 3376 1024 1025 1028 1066
    Modeline "1280x1024" 108.00 1280 1328 1440 1688 1024 1025 1028 1066
    Modeline "800x600" 40.00 800 840 968 1056 600 601 605 628
EndSection
Section "ServerFlags"
    Option "AutoAddDevices" "false"
    Option "DontVTSwitch" "true"
EndSection'
screen() { # identifier, virtual size
    printf 'Section "Device"\n    Identifier "card%s"\n    Driver "dummy"\n    VideoRam 64000\nEndSection\n' "$1"
    printf 'Section "Screen"\n    Identifier "screen%s"\n    Device "card%s"\n    Monitor "monitor"\n' "$1" "$1"
    printf '    DefaultDepth 24\n    SubSection "Display"\n        Depth 24\n'
    printf '        Modes "1280x1024" "2560x1024" "800x600"\n        Virtual %s\n    EndSubSection\nEndSection\n' "$2"
}
case "$layout" in
randr)
    { echo "$monitor"; screen 0 "2560 1024"; } >"$dir/xorg.conf"
    ;;
xinerama)
    {
        echo "$monitor"
        screen 0 "1280 1024"
        screen 1 "1280 1024"
        printf 'Section "ServerLayout"\n    Identifier "two"\n    Screen 0 "screen0" 0 0\n'
        printf '    Screen 1 "screen1" RightOf "screen0"\n    Option "Xinerama" "on"\nEndSection\n'
    } >"$dir/xorg.conf"
    ;;
*)
    echo "on-two-monitors.sh: unknown layout $layout" >&2
    exit 2
    ;;
esac
# A free display, which the server names itself once it listens.
"$xorg" -displayfd 3 -config "$dir/xorg.conf" -configdir "$dir/conf.d" -logfile "$dir/xorg.log" \
    -noreset -nolisten tcp -novtswitch -keeptty 3>"$dir/display" >"$dir/xorg.out" 2>&1 &
server=$!
tries=0
until [ -s "$dir/display" ]; do
    tries=$((tries + 1))
    if [ "$tries" -gt 200 ] || ! kill -0 "$server" 2>/dev/null; then
        echo "skipped: Xorg with the dummy driver did not start:" >&2
        tail -n 5 "$dir/xorg.log" "$dir/xorg.out" >&2 2>/dev/null
        kill "$server" 2>/dev/null
        exit 77
    fi
    sleep 0.05
done
DISPLAY=:$(head -n 1 "$dir/display")
export DISPLAY
if [ "$layout" = randr ]; then
    # One output of 2560 x 1024 split into two RandR monitors (the pointer goes only where an
    # output shows).
    xrandr --output DUMMY0 --mode 2560x1024 --fb 2560x1024 >/dev/null &&
        xrandr --setmonitor left 1280/340x1024/270+0+0 DUMMY0 >/dev/null &&
        xrandr --setmonitor right 1280/340x1024/270+1280+0 none >/dev/null || {
        echo "xrandr could not set up the two monitors" >&2
        kill "$server"
        exit 1
    }
fi
PULTOKRAT_MONITORS="0,0,1280,1024;1280,0,1280,1024" PULTOKRAT_MONITOR_LAYOUT=$layout "$@"
status=$?
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
exit "$status"
