# Processes that carry a mark in their environment, whoever their parent is by now: what a test
# started, and what those started on their behalf (a bus autolaunched through the X server, a
# service the bus activated, a speech server), found and ended by their ids. Sourced by the tests.
#   marked_processes NAME=VALUE      the ids, one a line
#   end_marked_processes NAME=VALUE  ends them (stopped ones too), by SIGKILL after two seconds
#   end_marked_processes_after PID NAME=VALUE
#                                    the same once the process PID has ended, however it ended
#                                    (a SIGKILL at CTest's time-out too), by a watcher outside
#                                    the test's process tree, which a time-out does not reach
# SPDX-FileCopyrightText: 2026 The Пультократ developers
# SPDX-License-Identifier: GPL-3.0-or-later

marked_processes() {
    local environ pid
    for environ in /proc/[0-9]*/environ; do
        pid=${environ#/proc/}
        pid=${pid%/environ}
        grep -qzxF -- "$1" "$environ" 2>/dev/null && echo "$pid"
    done
    return 0
}

end_marked_processes() {
    local pids pid
    pids=$(marked_processes "$1")
    [ -n "$pids" ] || return 0
    for pid in $pids; do
        kill -CONT "$pid" 2>/dev/null
        kill -TERM "$pid" 2>/dev/null
    done
    for _ in $(seq 20); do
        [ -n "$(marked_processes "$1")" ] || return 0
        sleep 0.1
    done
    for pid in $(marked_processes "$1"); do kill -KILL "$pid" 2>/dev/null; done
    return 0
}

end_marked_processes_after() {
    (setsid bash -c 'source "$0"
        while kill -0 "$1" 2>/dev/null; do sleep 1; done
        end_marked_processes "$2"' "${BASH_SOURCE[0]}" "$1" "$2" </dev/null >/dev/null 2>&1 &)
}
