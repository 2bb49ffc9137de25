#!/usr/bin/env bash
# The includes between the game's files go one way: no file depends on itself through others, and
# no layer reaches up. A file pair (name.h with name.cpp) counts as one unit.
# SPDX-FileCopyrightText: 2026 The Пультократ developers
# SPDX-License-Identifier: GPL-3.0-or-later
set -euo pipefail
cd "$(dirname "$0")/.."

layers=(toolkit shell screens program)
rank() {
    local i
    for i in "${!layers[@]}"; do
        [[ $1 == "${layers[$i]}"/* ]] && { echo "$i"; return; }
    done
    echo -1
}

# Where a quoted include resolves: beside the including file, then in the layers' folders.
resolve() {
    local from=$1 name=$2 dir candidate
    dir=$(dirname "$from")
    for candidate in "$dir/$name" toolkit/"$name" shell/"$name" screens/"$name" program/"$name"; do
        [ -f "$candidate" ] && { echo "$candidate"; return; }
    done
}

edges=$(mktemp)
trap 'rm -f "$edges"' EXIT
status=0
while read -r file; do
    unit=${file%.*}
    while read -r name; do
        target=$(resolve "$file" "$name")
        [ -n "$target" ] || continue
        if [ "$(rank "$target")" -gt "$(rank "$file")" ]; then
            echo "$file includes $target, a layer above it"
            status=1
        fi
        [ "${target%.*}" = "$unit" ] || echo "$unit ${target%.*}" >>"$edges"
    done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
done < <(git ls-files 'toolkit/*.cpp' 'toolkit/*.h' 'shell/*.cpp' 'shell/*.h' \
                      'screens/*.cpp' 'screens/*.h' 'program/*.cpp' 'program/*.h')

if ! tsort "$edges" >/dev/null 2>"$edges.loops"; then
    echo "include circle among these files:"
    sed -n 's/^tsort: //p' "$edges.loops"
    status=1
fi
rm -f "$edges.loops"
[ $status -eq 0 ] && echo "includes go one way, from each layer down"
exit $status
