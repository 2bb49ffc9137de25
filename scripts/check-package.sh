#!/usr/bin/env bash
# The Debian package as a newcomer builds it and as a player's system meets it, in two fresh
# Debian 12 roots (.ci/fresh-debian):
#   1. as a user with sudo, the README's package command exactly as the README writes it (read
#      from README.md), then lintian and hardening-check on what it built;
#   2. in a second fresh root that holds nothing else, the built .deb installed with apt, so that
#      its Depends are tried from scratch; the game started from its menu entry (the Exec line of
#      the installed .desktop file) until its window shows on an X server of the host; then purged,
#      with no file left behind.
# SPDX-FileCopyrightText: 2026 The Пультократ developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage (as root): bash scripts/check-package.sh
#   PACKAGE_ROOT   scratch folder for the two roots (default /tmp/pultokrat-package-root); the
#                  built .deb stays in its out/
#   PACKAGE_DEB    a .deb built before: the first root is skipped and this one is checked
# Only committed changes are checked: each root gets a clone of this checkout.
set -euo pipefail
cd "$(dirname "$0")/.."

# Inside the first root, as the user, in the clone.
build() {
    local command
    command=$(sed -n '/^```sh$/,/^```$/{/dpkg-buildpackage/{s/ *#.*//;p}}' README.md)
    [ -n "$command" ] || { echo "FAIL: README.md shows no package command"; exit 1; }
    echo "== $command"
    bash -c "$command" >/tmp/build.log 2>&1 || { tail -n 40 /tmp/build.log; exit 1; }
    local deb
    deb=$(ls ../pultokrat_*_"$(dpkg --print-architecture)".deb)
    echo "built $deb"
    echo "== lintian --pedantic"
    lintian --pedantic -I -E --fail-on error,warning ../pultokrat_*.changes
    echo "== hardening-check"
    # Debian 12's C start-up files carry no IBT/SHSTK note, so no binary of it has one: that one
    # check is left out, as it fails for /bin/ls alike.
    dpkg-deb -x "$deb" /tmp/unpacked
    hardening-check --nocfprotection /tmp/unpacked/usr/games/pultokrat
}

# Inside the second root, as root: the .deb is in /srv; the host watches the X server and writes
# /tmp/window-shown once the installed game's window is there.
install_start_purge() {
    export DEBIAN_FRONTEND=noninteractive
    local apt=(apt-get -o DPkg::Lock::Timeout=600 -y -qq --no-install-recommends)
    local deb
    deb=$(ls /srv/pultokrat_*.deb)
    snapshot() {
        find / -xdev \( -path /proc -o -path /sys -o -path /dev -o -path /tmp -o -path /run \
            -o -path /src -o -path /srv -o -path /root -o -path /var/log -o -path /var/cache \
            -o -path /var/lib/apt -o -path '/var/lib/dpkg/*-old' \) -prune -o -print | sort
    }
    snapshot >/tmp/before
    echo "== apt install $deb, in a root with $(dpkg-query -W | wc -l) packages"
    apt-get update -qq
    "${apt[@]}" install "$deb" >/dev/null
    echo "$(dpkg-query -W | wc -l) packages with the game and its dependencies"
    # As a desktop starts the menu entry: its Exec line, with /usr/games on a player's PATH.
    local exec_line game shown=0
    exec_line=$(sed -n 's/^Exec=//p' /usr/share/applications/pultokrat.desktop)
    echo "== $exec_line (the menu entry's Exec line)"
    PATH=/usr/local/bin:/usr/bin:/bin:/usr/games $exec_line &
    game=$!
    for _ in $(seq 300); do
        [ -e /tmp/window-shown ] && { shown=1; break; }
        kill -0 $game 2>/dev/null || break
        sleep 0.2
    done
    kill $game 2>/dev/null || true
    wait $game 2>/dev/null || true
    [ $shown -eq 1 ] || { echo "FAIL: the installed game showed no window"; exit 1; }
    echo "the installed game showed its window on $DISPLAY: $(cat /tmp/window-shown)"

    echo "== apt purge --autoremove pultokrat"
    "${apt[@]}" purge --autoremove pultokrat >/dev/null
    snapshot >/tmp/after
    local left
    left=$(comm -13 /tmp/before /tmp/after)
    if [ -n "$left" ]; then
        echo "FAIL: left behind after purging:"
        echo "$left"
        exit 1
    fi
    echo "purged: no file left behind ($(wc -l </tmp/after) paths compared)"
}

case "${1:-}" in
--build) build; exit ;;
--install) install_start_purge; exit ;;
esac

[ "$(id -u)" -eq 0 ] || { echo "check-package: run as root (a fresh root needs chroot)" >&2; exit 2; }
source scripts/host-display.sh
scratch=${PACKAGE_ROOT:-/tmp/pultokrat-package-root}
mkdir -p "$scratch"
SECONDS=0

mkdir -p "$scratch/out"
if [ -n "${PACKAGE_DEB:-}" ]; then
    deb=$(realpath "$PACKAGE_DEB")
else
    echo "==== the first fresh root: the README's package command, as a user with sudo"
    bash .ci/fresh-debian --user "$scratch/build" --src "$(pwd)" -- bash scripts/check-package.sh --build
    rm -f "$scratch"/out/*.deb
    cp "$scratch"/build/home/player/pultokrat_*.deb "$scratch/out/"
    rm -rf --one-file-system "$scratch/build"
    deb=$(ls "$scratch"/out/pultokrat_*.deb)
    echo "==== built and linted in $SECONDS s: $deb"
fi

# An X server of the host for the installed game; the root shares /tmp/.X11-unix.
trap stop_display EXIT
start_display

echo "==== the second fresh root: the .deb alone, installed with apt, started from its menu entry"
root=$scratch/install
bash .ci/fresh-debian "$root" --src "$(pwd)" --put "$deb" -- \
    bash scripts/check-package.sh --install &
inside=$!
# The window counts when it is mapped and belongs to the program installed in the second root.
if wait_for_game_window "$(realpath "$root")/usr/games/pultokrat" $inside 300; then
    echo "window $game_window of process $game_pid" >"$root/tmp/window-shown"
fi
status=0
wait $inside || status=$?
rm -rf --one-file-system "$root"
[ $status -eq 0 ] && echo "==== the package passed in $SECONDS s"
exit $status
