#!/usr/bin/env bash
# A whole game under strace: no network socket is opened and no file is written, created,
# renamed or removed, beyond what the system's font cache and Qt's runtime directory do.
# SPDX-FileCopyrightText: 2026 The Пультократ developers
# SPDX-License-Identifier: GPL-3.0-or-later
set -euo pipefail
program=$1
shift
log=$(mktemp)
trap 'rm -f "$log"' EXIT

# The program ends on its own within seconds; one that does not is a fault, found within a minute.
timeout -k 5 60 strace -f -qq -o "$log" \
    -e trace=socket,connect,bind,open,openat,creat,rename,renameat,renameat2,unlink,unlinkat,mkdir,mkdirat,truncate,ftruncate \
    "$program" "$@" >/dev/null || { echo "FAIL: the program under strace did not end well ($?)"; exit 1; }

status=0
if grep -E 'socket\((AF_INET|AF_INET6|AF_PACKET)' "$log"; then
    echo "FAIL: a network socket was opened"
    status=1
fi
# Files opened for writing, created, renamed or removed (failed calls changed nothing).
writes=$(grep -E '(O_WRONLY|O_RDWR|O_CREAT|O_TRUNC)|^[0-9]+ +(creat|rename|renameat2?|unlink|unlinkat|mkdir|mkdirat|truncate)\(' "$log" |
    grep -vE '= -1 ' |
    grep -vE '"/dev/(null|tty|shm/)|"/proc/|/fontconfig/|"/tmp/runtime-' || true)
if [ -n "$writes" ]; then
    echo "FAIL: files written:"
    echo "$writes"
    status=1
fi
[ $status -eq 0 ] && echo "no network socket, no file written ($(wc -l <"$log") calls traced)"
exit $status
