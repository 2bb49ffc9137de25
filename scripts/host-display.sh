# The X server on this machine that the package check and CI's play check show the game on, and
# the wait for the game's window there. Sourced (as root) by scripts/check-package.sh and
# .ci/check-play.sh, which start the game inside a fresh root that shares /tmp/.X11-unix:
#   start_display      installs Xvfb and the X utilities where they are missing, starts Xvfb on a
#                      display number it picks itself (-displayfd) and exports DISPLAY
#   stop_display       ends that X server (call it where the script ends)
#   wait_for_game_window PROGRAM WATCHED SECONDS
#                      waits up to SECONDS, while the process WATCHED runs, for the game's first
#                      window (its caption, mapped) of a process running PROGRAM (a path as
#                      /proc/PID/exe names it); status 0 with game_window and game_pid set
#   captioned_windows  the mapped windows with the game's caption: WINDOW PID PROGRAM a line
# SPDX-FileCopyrightText: 2026 The Пультократ developers
# SPDX-License-Identifier: GPL-3.0-or-later

game_caption='"Пультократ" - программа для тех, кто знает толк в телевидении !'
display_pid=

start_display() {
    if ! command -v Xvfb >/dev/null || ! command -v xwininfo >/dev/null ||
        ! command -v xprop >/dev/null; then
        apt-get update -qq
        DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
            --no-install-recommends xvfb x11-utils >/dev/null
    fi
    local number
    number=$(mktemp)
    # Xvfb writes the number once it takes connections. It never resets: a reset when the last
    # client leaves (a look for the game's window) refuses the game if it is still connecting.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$number" >/dev/null 2>&1 &
    display_pid=$!
    for _ in $(seq 100); do
        [ -s "$number" ] && break
        kill -0 "$display_pid" 2>/dev/null || break
        sleep 0.1
    done
    if [ ! -s "$number" ]; then
        rm -f "$number"
        echo "the X server did not start" >&2
        return 1
    fi
    export DISPLAY=:$(head -n 1 "$number")
    rm -f "$number"
    export LC_ALL=C.UTF-8 # xwininfo writes the caption in the locale's encoding
}

stop_display() {
    if [ -n "$display_pid" ]; then
        kill "$display_pid" 2>/dev/null || true
        wait "$display_pid" 2>/dev/null || true
    fi
    display_pid=
    return 0
}

captioned_windows() {
    local window pid
    for window in $(xwininfo -root -tree 2>/dev/null | grep -F "\"$game_caption\":" | awk '{print $1}'); do
        xwininfo -id "$window" 2>/dev/null | grep -q 'Map State: IsViewable' || continue
        pid=$(xprop -id "$window" _NET_WM_PID 2>/dev/null | awk '{print $3}' || true)
        echo "$window ${pid:--} $(readlink "/proc/$pid/exe" 2>/dev/null || echo -)"
    done
}

wait_for_game_window() {
    local program=$1 watched=$2 limit=$3 start=$SECONDS window pid exe
    game_window=
    game_pid=
    while [ $((SECONDS - start)) -lt "$limit" ] && kill -0 "$watched" 2>/dev/null; do
        while read -r window pid exe; do
            if [ "$exe" = "$program" ]; then
                game_window=$window
                game_pid=$pid
                return 0
            fi
        done < <(captioned_windows)
        sleep 0.5
    done
    return 1
}
