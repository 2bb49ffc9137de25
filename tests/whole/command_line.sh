#!/usr/bin/env bash
# The program's command line and its start without a display: each case's exit status, what it
# prints on stdout and on stderr.
# SPDX-FileCopyrightText: 2026 The Пультократ developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Run as: bash this-script PROGRAM VERSION MANUAL-PAGE SOURCE-FOLDER
set -uo pipefail
program=$1
version=$2
manual=$3
source=$4
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
failures=0

# A pattern is a regular expression over the whole output (Python's, with . matching a newline
# too): grep would take each line of a pattern for a pattern of its own.
matches() {
    if [ -z "$1" ]; then
        [ ! -s "$2" ]
    else
        python3 -c 'import re, sys; sys.exit(re.search(sys.argv[1], open(sys.argv[2], encoding="utf-8").read(), re.S) is None)' "$1" "$2"
    fi
}

# check NAME STATUS STDOUT-PATTERN STDERR-PATTERN -- ENV-ARGS... -- ARGS...: the patterns are
# regular expressions over the whole output, or empty for no output at all.
check() {
    local name=$1 expected=$2 out_pattern=$3 err_pattern=$4
    shift 4
    local environment=()
    while [ "$1" != "--" ]; do environment+=("$1"); shift; done
    shift
    local status=0
    env "${environment[@]}" timeout 20 "$program" "$@" >"$out" 2>"$err" || status=$?
    local problem=""
    [ "$status" -eq "$expected" ] || problem="exit status $status, expected $expected"
    matches "$out_pattern" "$out" || problem="$problem; stdout: $(cat "$out")"
    matches "$err_pattern" "$err" || problem="$problem; stderr: $(cat "$err")"
    if [ -n "$problem" ]; then
        echo "FAIL: $name: ${problem#; }"
        failures=$((failures + 1))
    else
        echo "ok: $name"
    fi
}

usage='^Использование: pultokrat \[-h \| --help \| --version\]
.*Как играть: man pultokrat, раздел HOW TO PLAY
\(в папке с исходниками игры: man -l packaging/pultokrat\.6\)\.
.*Usage: pultokrat \[-h \| --help \| --version\]
.*How to play: man pultokrat, section HOW TO PLAY
\(in the game.s source folder: man -l packaging/pultokrat\.6\)\.
$'
no_display='^pultokrat: не удалось открыть дисплей для окна игры \([^\n]*\)
$'
offscreen=(QT_QPA_PLATFORM=offscreen)
nowhere=(-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)

check "--help prints the usage" 0 "$usage" '' "${offscreen[@]}" -- --help
check "--help needs no display" 0 "$usage" '' "${nowhere[@]}" -- --help
check "--help after another argument" 0 "$usage" '' "${offscreen[@]}" -- -x --help
check "-h is --help" 0 "$usage" '' "${nowhere[@]}" -- -h
check "-h after another argument" 0 "$usage" '' "${offscreen[@]}" -- --fullscreen -h
check "--version prints the version" 0 "^pultokrat ${version//./\\.}
\$" '' "${offscreen[@]}" -- --version
check "the first of --version and --help decides" 0 "^pultokrat " '' "${nowhere[@]}" -- --version --help
check "no display at all: one line, status 1" 1 '' "$no_display" "${nowhere[@]}" --
check "a display that is not there: one line, status 1" 1 '' "$no_display" \
    -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:97 --
check "another argument is ignored: the game tries its display" 1 '' "$no_display" \
    "${nowhere[@]}" -- --fullscreen -v

# --help sends a player to a section of the manual page: that section is there, and the page
# it names in the source folder is this one.
help=$(QT_QPA_PLATFORM=offscreen "$program" --help)
section=$(echo "$help" | sed -n 's/^How to play: man pultokrat, section \(.*\)$/\1/p')
if [ -n "$section" ] && grep -qxF ".SH $section" "$manual"; then
    echo "ok: the manual page has the section --help names ($section)"
else
    echo "FAIL: --help names the manual's section \"$section\", which $manual does not have"
    failures=$((failures + 1))
fi
page=$(echo "$help" | sed -n 's/^(in the game.s source folder: man -l \(.*\))\.$/\1/p')
if [ -n "$page" ] && [ "$(realpath "$source/$page")" = "$(realpath "$manual")" ]; then
    echo "ok: --help names the manual page's place in the source folder ($page)"
else
    echo "FAIL: --help names \"$page\" in the source folder, where the manual page is $manual"
    failures=$((failures + 1))
fi

[ $failures -eq 0 ] || exit 1
