#!/usr/bin/env bash
# Builds the Debian package in a fresh Debian 12 root and checks it as a player's system meets it:
# lintian and hardening-check clean, installed with apt, the installed game shows its window on
# an X server of the host, then removed and purged with nothing left behind.
# SPDX-FileCopyrightText: 2026 The Пультократ developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage (as root): bash scripts/check-package.sh
#   FRESH_DEBIAN   the fresh-root tool (default .ci/fresh-debian, else ../shared/tools/fresh-debian)
#   PACKAGE_ROOT   scratch folder for the root (default /tmp/pultokrat-package-root); the built
#                  .deb stays in it, beside /src
# Only committed changes are checked: the root gets a clone of this checkout.
set -euo pipefail
cd "$(dirname "$0")/.."

inside() {
    export DEBIAN_FRONTEND=noninteractive
    apt=(apt-get -o DPkg::Lock::Timeout=600 -y -qq --no-install-recommends)
    apt-get update -qq
    "${apt[@]}" install dpkg-dev lintian devscripts x11-utils >/dev/null
    "${apt[@]}" build-dep ./ >/dev/null

    echo "== dpkg-buildpackage -us -uc -b"
    dpkg-buildpackage -us -uc -b >/tmp/build.log 2>&1 || { tail -n 40 /tmp/build.log; exit 1; }
    deb=$(ls ../pultokrat_*_"$(dpkg --print-architecture)".deb)

    echo "== lintian --pedantic"
    lintian --pedantic -I -E --fail-on error,warning ../pultokrat_*.changes
    echo "== hardening-check"
    # Debian 12's C start-up files carry no IBT/SHSTK note, so no binary of it has one: that one
    # check is left out, as it fails for /bin/ls alike.
    dpkg-deb -x "$deb" /tmp/unpacked
    hardening-check --nocfprotection /tmp/unpacked/usr/games/pultokrat

    snapshot() {
        find / -xdev \( -path /proc -o -path /sys -o -path /dev -o -path /tmp -o -path /run \
            -o -path /src -o -path /root -o -path /var/log -o -path /var/cache \
            -o -path /var/lib/apt -o -path '/var/lib/dpkg/*-old' \) -prune -o -print | sort
    }
    snapshot >/tmp/before

    echo "== apt install $deb"
    "${apt[@]}" install "./$deb" >/dev/null
    # As a desktop starts the menu entry: its Exec line, with /usr/games on a player's PATH.
    exec_line=$(sed -n 's/^Exec=//p' /usr/share/applications/pultokrat.desktop)
    PATH=/usr/local/bin:/usr/bin:/bin:/usr/games pultokrat --version
    PATH=/usr/local/bin:/usr/bin:/bin:/usr/games $exec_line &
    game=$!
    shown=0
    for _ in $(seq 150); do
        if xwininfo -root -tree | grep -q '("pultokrat" "pultokrat")'; then shown=1; break; fi
        kill -0 $game 2>/dev/null || break
        sleep 0.2
    done
    kill $game 2>/dev/null || true
    wait $game 2>/dev/null || true
    [ $shown -eq 1 ] || { echo "FAIL: the installed game showed no window"; exit 1; }
    echo "the installed game showed its window on $DISPLAY"

    echo "== apt purge --autoremove pultokrat"
    "${apt[@]}" purge --autoremove pultokrat >/dev/null
    snapshot >/tmp/after
    left=$(comm -13 /tmp/before /tmp/after)
    if [ -n "$left" ]; then
        echo "FAIL: left behind after purging:"
        echo "$left"
        exit 1
    fi
    echo "purged: no file left behind ($(wc -l </tmp/after) paths compared)"
}

if [ "${1:-}" = "--inside" ]; then
    inside
    exit
fi

[ "$(id -u)" -eq 0 ] || { echo "check-package: run as root (a fresh root needs chroot)" >&2; exit 2; }
if [ -z "${FRESH_DEBIAN:-}" ]; then
    if [ -x .ci/fresh-debian ]; then FRESH_DEBIAN=.ci/fresh-debian; else FRESH_DEBIAN=../shared/tools/fresh-debian; fi
fi
root=${PACKAGE_ROOT:-/tmp/pultokrat-package-root}

# An X server of the host for the installed game; the root shares /tmp/.X11-unix.
display=
for n in $(seq 70 99); do
    [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] || { display=:$n; break; }
done
[ -n "$display" ] || { echo "check-package: no free X display number" >&2; exit 1; }
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done

DISPLAY=$display bash "$FRESH_DEBIAN" "$root" --src "$(pwd)" -- bash scripts/check-package.sh --inside
