#!/usr/bin/env bash
# The game's start when the buses do not answer, on a real X server under openbox, each case on
# buses of its own that really do not answer: a session bus whose daemon is stopped (kill -STOP),
# a socket that takes connections and never says a word, an address where no bus is; a running
# game that is stopped itself; an accessibility bus (or its launcher) stopped while a screen
# reader is on. In each, for a first start and for a second one, the game's window shows and
# answers, the game says on its error output what it goes without, and it ends when closed. A
# session bus that answers again gets the game's name. Without DBUS_SESSION_BUS_ADDRESS nothing
# is started on the game's behalf that outlives it (the processes carrying the case's mark are
# counted), and a bus in the runtime folder is the one used.
# SPDX-FileCopyrightText: 2026 The Пультократ developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Run as: sh tests/desktop/on-xvfb.sh 1280x1024 sh tests/desktop/under-wm.sh openbox bash this-script
#         PROGRAM XDESK
#         [AT_SPI_BUS_LAUNCHER [CASES]]
# CASES, an extended regular expression, picks the cases by name (all by default). The first
# expectation missed fails the test at once, and everything the test started is ended.
set -uo pipefail
program=$1
xdesk=$2
launcher=${3:-}
cases=${4:-.}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=leftovers.sh
source "$here/leftovers.sh"
export QT_QPA_PLATFORM=xcb

work=$(mktemp -d)
mkdir -m 700 "$work/runtime"
mkdir "$work/home"
# Every process of the test, and whatever they start, carries this mark.
mark="PULTOKRAT_BUS_TEST=$$"
case_name="setting up"
cleanup() {
    end_marked_processes "$mark"
    xprop -root -remove AT_SPI_BUS 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP PIPE
end_marked_processes_after $$ "$mark"

fail() {
    echo "FAIL: $case_name: $*"
    for log in "$work"/*.err; do
        [ -s "$log" ] && echo "--- $(basename "$log"):" && cat "$log"
    done
    exit 1
}

# Waits up to $1 tenths of a second for a command to succeed.
wait_for() {
    local tenths=$1
    shift
    for _ in $(seq "$tenths"); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# The environment of every command started: the mark, a home and a runtime folder of the test's.
marked=("$mark" HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime")

# A session bus of the case's own: bus_address, bus_pid.
start_bus() {
    rm -f "$work/bus.address"
    env "${marked[@]}" dbus-daemon --session --nofork --print-address=3 "$@" 3>"$work/bus.address" \
        >/dev/null 2>&1 &
    bus_pid=$!
    wait_for 100 test -s "$work/bus.address" || fail "the session bus did not start"
    bus_address=$(head -1 "$work/bus.address")
}

# A socket that takes every connection and never answers: bus_address, bus_pid.
start_mute_bus() {
    env "${marked[@]}" /usr/bin/python3 -c '
import socket, sys
server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
server.bind(sys.argv[1])
server.listen(64)
held = []
while True:
    held.append(server.accept()[0])
' "$work/mute" &
    bus_pid=$!
    wait_for 100 test -S "$work/mute" || fail "the mute socket did not open"
    bus_address="unix:path=$work/mute"
}

asks_bus() {
    DBUS_SESSION_BUS_ADDRESS=$bus_address timeout 5 dbus-send --session --print-reply \
        --reply-timeout=4000 "$@" 2>/dev/null
}
name_owned() {
    asks_bus --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:io.github.pultokrat | grep -q 'boolean true'
}

# Starts the game as LABEL with the environment given (-u NAME first, then NAME=VALUE) and waits up to ten
# seconds for its Form1 on the screen: game_pid, game_window, took_ms.
start_game() {
    local label=$1 started
    shift
    started=$(date +%s%N)
    env "$@" "${marked[@]}" "$program" 2>"$work/$label.err" &
    game_pid=$!
    game_window=""
    for _ in $(seq 200); do
        game_window=$("$xdesk" windows "$game_pid" 2>/dev/null |
            awk '$2 == "Form1" && $3 == 1 { print $1; exit }')
        [ -n "$game_window" ] && break
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.05
    done
    took_ms=$((($(date +%s%N) - started) / 1000000))
}

# The game just started shows its window and answers from its event loop. The window comes
# within a bound of the normal start: a start-up that waits for the buses without one shows
# nothing at all, or only once a call of several seconds has timed out.
shows_and_answers() {
    [ -n "$game_window" ] || fail "$1: no window within 10 s"
    [ $((took_ms - normal_ms)) -le 3000 ] ||
        fail "$1: the window came $((took_ms - normal_ms)) ms after the normal start"
    "$xdesk" ping "$game_pid" "$game_window" 5000 || fail "$1: the game does not answer"
}

# What the game said on its error output: nothing, or lines matching the pattern.
said() {
    local log="$work/$1.err"
    if [ -z "$2" ]; then
        grep -v '^QStandardPaths' "$log" | grep -q . && fail "$1 said: $(cat "$log")"
    else
        grep -Eq "$2" "$log" || fail "$1 did not say /$2/: $(cat "$log")"
    fi
    return 0
}

# The game of that pid and window, closed as a player closes it, ends within five seconds with
# status 0.
close_game() {
    local pid=$1 window=$2 status=0
    xdotool windowactivate --sync "$window" >/dev/null 2>&1
    xdotool key alt+F4
    wait_for 50 bash -c "! kill -0 $pid 2>/dev/null" || fail "the game did not end when closed"
    wait "$pid" || status=$?
    [ "$status" -eq 0 ] || fail "the game ended with status $status"
}

end_case() {
    end_marked_processes "$mark"
    xprop -root -remove AT_SPI_BUS 2>/dev/null
    rm -f "$work"/*.err "$work/mute" "$work/runtime/bus"
    echo "ok: $case_name"
}


# How long the normal start took (the first case measures it), for comparison.
normal_ms=0
took_ms=0
behind_normal() { echo "   the window after $took_ms ms, $((took_ms - normal_ms)) ms after the normal start"; }

# The start on a bus that answers, for comparison.
bus_answers() {
    start_bus
    start_game normal DBUS_SESSION_BUS_ADDRESS="$bus_address"
    shows_and_answers "the game"
    normal_ms=$took_ms
    wait_for 50 name_owned || fail "the game did not take its name"
    said normal ''
    close_game "$game_pid" "$game_window"
    echo "   the window after $normal_ms ms"
}

# A session bus that is stopped, takes connections and never answers, or is not there, met by
# a first start or by a second one while a game runs.
session_bus() {
    local kind=$1 start=$2 expected running_pid running_window
    expected='^pultokrat: шина сеанса D-Bus \(unix:path=[^)]*\) не ответила за [0-9]+ мс: игра открыта без неё'
    case $kind in
    stopped) start_bus ;;
    mute) start_mute_bus ;;
    nowhere) bus_address="unix:path=$work/nothing-here" expected='' ;;
    esac
    if [ "$start" = second ]; then
        # The game running first, with its name where the bus answered.
        start_game running DBUS_SESSION_BUS_ADDRESS="$bus_address"
        shows_and_answers "the running game"
        running_pid=$game_pid running_window=$game_window
        if [ "$kind" = stopped ]; then wait_for 50 name_owned || fail "the running game has no name"; fi
    fi
    [ "$kind" = stopped ] && kill -STOP "$bus_pid"
    start_game "$start" DBUS_SESSION_BUS_ADDRESS="$bus_address"
    shows_and_answers "the $start start"
    said "$start" "$expected"
    if [ "$start" = second ]; then
        "$xdesk" ping "$running_pid" "$running_window" 5000 || fail "the running game does not answer"
        close_game "$running_pid" "$running_window"
    fi
    close_game "$game_pid" "$game_window"
    behind_normal
}

# A second start while the running game is stopped itself: a game of its own.
running_game_stopped() {
    local running_pid running_window
    start_bus
    start_game running DBUS_SESSION_BUS_ADDRESS="$bus_address"
    shows_and_answers "the running game"
    running_pid=$game_pid running_window=$game_window
    wait_for 50 name_owned || fail "the running game has no name"
    kill -STOP "$running_pid"
    start_game second DBUS_SESSION_BUS_ADDRESS="$bus_address"
    shows_and_answers "the second start"
    said second '^pultokrat: запущенная игра не ответила за [0-9]+ мс: открыта ещё одна'
    # The running game, going on, still has the second start's Activate and comes to the front
    # when it gets to it: it is closed first, so that it cannot take the window manager's close
    # meant for the second game.
    kill -CONT "$running_pid"
    close_game "$running_pid" "$running_window"
    close_game "$game_pid" "$game_window"
    behind_normal
}

# A session bus that answers again once the game has started without it: the game takes its
# name, and a later start hands over to it.
bus_comes_back() {
    local status=0
    start_bus
    kill -STOP "$bus_pid"
    start_game first DBUS_SESSION_BUS_ADDRESS="$bus_address"
    shows_and_answers "the first start"
    kill -CONT "$bus_pid"
    wait_for 50 name_owned || fail "the game did not take its name once the bus answered"
    env "${marked[@]}" DBUS_SESSION_BUS_ADDRESS="$bus_address" timeout 20 "$program" \
        2>"$work/second.err" || status=$?
    [ $status -eq 0 ] || fail "the second start ended with status $status"
    said second ''
    [ "$("$xdesk" windows "$game_pid" | wc -l)" -eq 1 ] || fail "the game's windows changed"
    close_game "$game_pid" "$game_window"
}

# Without DBUS_SESSION_BUS_ADDRESS libdbus would autolaunch a bus through the X server: the
# processes carrying the mark are counted before the game and after it.
no_bus_named() {
    local before after
    before=$(marked_processes "$mark" | wc -l)
    start_game alone -u DBUS_SESSION_BUS_ADDRESS
    shows_and_answers "the game"
    said alone ''
    close_game "$game_pid" "$game_window"
    sleep 0.5 # whatever the game started has settled
    after=$(marked_processes "$mark" | wc -l)
    [ "$after" -eq "$before" ] || fail "$((after - before)) processes started for the game outlive" \
        "it: $(marked_processes "$mark" | xargs -r ps -o pid=,args= -p)"
    echo "   marked processes before the game: $before, after it: $after"
}

# Without DBUS_SESSION_BUS_ADDRESS, the bus in the runtime folder is the session bus.
bus_in_runtime_folder() {
    start_bus --address="unix:path=$work/runtime/bus"
    start_game alone -u DBUS_SESSION_BUS_ADDRESS
    shows_and_answers "the game"
    wait_for 50 name_owned || fail "the game did not take its name on the runtime folder's bus"
    close_game "$game_pid" "$game_window"
}

# The accessibility bus, with its launcher on a session bus that answers.
start_accessibility() {
    start_bus
    env -u DISPLAY "${marked[@]}" DBUS_SESSION_BUS_ADDRESS="$bus_address" \
        GSETTINGS_BACKEND=memory "$launcher" --launch-immediately >/dev/null 2>&1 &
    launcher_pid=$!
    wait_for 100 bash -c "pgrep -P $launcher_pid dbus-daemon >/dev/null" ||
        fail "the accessibility bus did not start"
    accessibility_pid=$(pgrep -P "$launcher_pid" dbus-daemon)
    wait_for 100 asks_bus --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null ||
        fail "the accessibility bus launcher does not answer"
    accessibility_address=$(asks_bus --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress |
        sed -n 's/^ *string "\(.*\)"$/\1/p')
}
screen_reader_on() {
    asks_bus --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
        string:org.a11y.Status string:ScreenReaderEnabled variant:boolean:true >/dev/null ||
        fail "the screen-reader flag could not be set"
}
# The game is one of the applications the accessibility registry knows.
on_accessibility_bus() {
    env "${marked[@]}" DBUS_SESSION_BUS_ADDRESS="$bus_address" \
        AT_SPI_BUS_ADDRESS="$accessibility_address" timeout 10 /usr/bin/python3 -c '
import sys, gi
gi.require_version("Atspi", "2.0")
from gi.repository import Atspi
desktop = Atspi.get_desktop(0)
apps = [desktop.get_child_at_index(i) for i in range(desktop.get_child_count())]
sys.exit(0 if any(a is not None and a.get_process_id() == int(sys.argv[1]) for a in apps) else 1)
' "$1" 2>/dev/null
}

# A screen reader on and an accessibility bus that answers: the game is heard.
accessibility_answers() {
    start_accessibility
    screen_reader_on
    start_game heard DBUS_SESSION_BUS_ADDRESS="$bus_address"
    shows_and_answers "the game"
    wait_for 100 on_accessibility_bus "$game_pid" || fail "the game is not on the accessibility bus"
    said heard ''
    close_game "$game_pid" "$game_window"
}

# The accessibility bus stopped, with the screen reader on by the bus's flag, by Qt's own
# variable or by the display naming the bus; or the launcher stopped that answers for it.
accessibility_stopped() {
    local environment
    start_accessibility
    environment=(DBUS_SESSION_BUS_ADDRESS="$bus_address")
    case $1 in
    flag) screen_reader_on ;;
    always-on) environment+=(QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1) ;;
    display) xprop -root -f AT_SPI_BUS 8s -set AT_SPI_BUS "$accessibility_address" ;;
    esac
    if [ "$1" = launcher ]; then kill -STOP "$launcher_pid"; else kill -STOP "$accessibility_pid"; fi
    start_game blind "${environment[@]}"
    shows_and_answers "the game"
    said blind '^pultokrat: .*специальных возможностей.* не ответила за [0-9]+ мс: игра открыта без программы чтения с экрана'
    close_game "$game_pid" "$game_window"
    behind_normal
}

xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 0x ||
    fail "no window manager: run under tests/desktop/under-wm.sh"
# The first key typed through XTEST on a new server changes the keyboard's map for every
# client, and openbox drops its key bindings and grabs them anew (its debug log says so): an
# Alt+F4 that came meanwhile was lost, now and then under load, with the game idle and its
# window active and focused. One key here, and a round trip through the window manager, so
# that openbox has its bindings again before the first game is closed.
xdotool key shift
"$xdesk" wmsync 5000 || fail "the window manager does not answer"
# Each case: its name, then the function and its arguments; those marked a11y need the launcher.
while IFS='|' read -r name run needs; do
    case_name=$name
    [[ $name =~ $cases ]] || continue
    if [ "$needs" = a11y ] && [ ! -x "$launcher" ]; then
        echo "skipped: $name (the accessibility bus launcher is not installed)"
        continue
    fi
    # shellcheck disable=SC2086 # the function and its arguments
    $run </dev/null
    end_case
done <<'CASES'
a bus that answers|bus_answers
a stopped session bus, first start|session_bus stopped first
a stopped session bus, second start|session_bus stopped second
a session bus that never answers, first start|session_bus mute first
a session bus that never answers, second start|session_bus mute second
a session bus address where no bus is, first start|session_bus nowhere first
a session bus address where no bus is, second start|session_bus nowhere second
the running game stopped, second start|running_game_stopped
the session bus answers again after the first start|bus_comes_back
no session bus named|no_bus_named
no session bus named, one in the runtime folder|bus_in_runtime_folder
screen reader on, the accessibility bus answers|accessibility_answers|a11y
screen reader on, the accessibility bus stopped|accessibility_stopped flag|a11y
QT_LINUX_ACCESSIBILITY_ALWAYS_ON, the accessibility bus stopped|accessibility_stopped always-on|a11y
the accessibility bus named on the display (AT_SPI_BUS), stopped|accessibility_stopped display|a11y
the accessibility bus launcher stopped|accessibility_stopped launcher|a11y
CASES
echo "every start showed its window and answered"
