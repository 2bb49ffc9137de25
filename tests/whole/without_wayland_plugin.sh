#!/usr/bin/env bash
# A start where Wayland is the only display and Qt has no plugin for it (qt6-wayland not
# installed): the game says what is missing and where it comes from, after Qt's own warning,
# and exits with status 1. Qt's Wayland plugins are hidden in a mount namespace of the check's
# own (a copy of the other platform plugins over Qt's folder); where no such namespace can be
# made, the check is skipped (exit 77).
# SPDX-FileCopyrightText: 2026 The Пультократ developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Run as: bash this-script PROGRAM QT-PLUGIN-FOLDER
set -uo pipefail
program=$1
platforms=$2/platforms
if ! unshare --mount --map-root-user true 2>/dev/null; then
    echo "SKIP: no mount namespace can be made here"
    exit 77
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/platforms"
for plugin in "$platforms"/*.so; do
    case "$(basename "$plugin")" in
    libqwayland*) ;;
    *) cp "$plugin" "$scratch/platforms/" ;;
    esac
done
failures=0
nl=$'\n'
line="[^$nl]*"
export XDG_RUNTIME_DIR=$scratch

# check NAME STATUS STDERR-PATTERN HIDE -- ENV-ARGS...: the pattern is a bash regular expression
# over the whole of stderr; HIDE is yes to hide the Wayland plugins.
check() {
    local name=$1 expected=$2 pattern=$3 hide=$4
    shift 5
    local status=0
    if [ "$hide" = yes ]; then
        env "$@" unshare --mount --map-root-user sh -c \
            'mount --bind "$1" "$2" && exec timeout 20 "$3"' \
            sh "$scratch/platforms" "$platforms" "$program" >"$scratch/out" 2>"$scratch/err" ||
            status=$?
    else
        env "$@" timeout 20 "$program" >"$scratch/out" 2>"$scratch/err" || status=$?
    fi
    local err
    err=$(cat "$scratch/err"; echo .)
    err=${err%.}
    if [ "$status" -ne "$expected" ] || [ -s "$scratch/out" ] || [[ ! $err =~ $pattern ]]; then
        echo "FAIL: $name: exit status $status; stderr: $err"
        failures=$((failures + 1))
    else
        echo "ok: $name"
    fi
}

missing="^${line}Could not find the Qt platform plugin \"wayland\"$line$nl"
missing+="pultokrat: не удалось открыть окно игры на дисплее Wayland \(WAYLAND_DISPLAY=wayland-9\): "
missing+="нет модуля Qt для Wayland; установите пакет qt6-wayland \(sudo apt install qt6-wayland\)$nl\$"
not_there="^pultokrat: не удалось открыть дисплей для окна игры \(${line}\)$nl\$"
wayland_only=(-u DISPLAY -u QT_QPA_PLATFORM WAYLAND_DISPLAY=wayland-9 XDG_SESSION_TYPE=wayland)

check "Wayland alone, no plugin: the plugin and its package named" 1 "$missing" yes -- \
    "${wayland_only[@]}"
check "Wayland named, alone, no plugin: the same" 1 "$missing" yes -- \
    "${wayland_only[@]}" QT_QPA_PLATFORM=wayland
check "Wayland named with an X display that is not there, no plugin: the X display named" 1 \
    "$not_there" yes -- -u WAYLAND_DISPLAY QT_QPA_PLATFORM=wayland DISPLAY=:97
if ls "$platforms"/libqwayland* >/dev/null 2>&1; then
    check "Wayland named, the plugin there, no compositor: the display named" 1 "$not_there" \
        no -- "${wayland_only[@]}" QT_QPA_PLATFORM=wayland
fi
[ $failures -eq 0 ] || exit 1
