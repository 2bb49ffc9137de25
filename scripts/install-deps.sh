#!/usr/bin/env bash
# Installs the Debian 12 packages that are missing, as root or through sudo.
#   bash scripts/install-deps.sh --play   what building and running the game needs
#   bash scripts/install-deps.sh --test   that, and what the tests, the benchmarks and the
#                                         screenshots need (the default)
#   bash scripts/install-deps.sh --package  the play list, and what building the Debian
#                                         package needs
# One package a line: adding a package to either list is one line.
# SPDX-FileCopyrightText: 2026 The Пультократ developers
# SPDX-License-Identifier: GPL-3.0-or-later
set -euo pipefail

play=(
    # building: compiler, CMake with Ninja, Qt with its SVG module, XCB with its Xinerama part
    cmake
    ninja-build
    g++
    pkg-config
    qt6-base-dev
    qt6-svg-dev
    libxcb1-dev
    libxcb-xinerama0-dev
    # running: Qt's SVG support and the free look-alikes of the design's fonts, with Cyrillic
    # (toolkit/look/fonts.cpp; tests/toolkit/tst_fonts.cpp names the family each package gives)
    libqt6svg6
    fonts-liberation2
    fonts-dejavu-core
    fonts-dejavu-extra
    fonts-urw-base35
    fonts-sil-andika
    fonts-wine
    # Qt's own texts (edit fields' context menus) in Russian
    qt6-translations-l10n
)

test=(
    # the benchmarks, built with the tests (Xlib: the start-up runner and the plain X window)
    libbenchmark-dev
    libx11-dev
    # the format check
    clang-format
    git
    # a real X server with a window manager, and the X property reader
    xvfb
    xauth
    x11-utils
    openbox
    xdotool
    # the desktop test under the window managers of Debian's desktops besides openbox
    # (tests/desktop/under-wm.sh starts them): Xfce, GNOME Flashback, icewm; Cinnamon's muffin
    # and MATE's marco with the settings schemas they abort without; KDE Plasma's KWin on X11
    # and on Wayland (with Xwayland) and its Breeze frames
    xfwm4
    metacity
    icewm
    muffin
    cinnamon-settings-daemon
    marco
    mate-settings-daemon-common
    kwin-x11
    kwin-wayland
    kwin-style-breeze
    # the desktop frame test: fluxbox as well, and two monitors on Xorg's dummy driver that
    # xrandr changes (tests/desktop/on-two-monitors.sh)
    fluxbox
    xserver-xorg-core
    xserver-xorg-video-dummy
    x11-xserver-utils
    # the passages as the X server shows them: XCB's Damage part (tests/desktop/tst_passages)
    libxcb-damage0-dev
    # the game as a native Wayland client: Qt's Wayland plugin, two compositors started headless
    # (tests/desktop/under-wayland.sh)
    qt6-wayland
    weston
    mutter
    # a real dark desktop: Qt's GTK 3 platform theme, run with Adwaita's dark variant
    qt6-gtk-platformtheme
    # the desktop sessions of the desktop hints test and of the start-up benchmark: a desktop's
    # XSETTINGS manager (the X resources are set with xrdb, from x11-xserver-utils)
    xsettingsd
    # whole-process checks: system calls and memory
    strace
    valgrind
    # the desktop entry and AppStream validators
    desktop-file-utils
    appstream
    # the one-game-at-a-time check: a session bus of its own
    dbus-daemon
    dbus-bin
    # the desktop monkey's eyes and what a blind player hears: the accessibility bus, and
    # AT-SPI read from Python
    at-spi2-core
    python3-gi
    gir1.2-atspi-2.0
    # the licence lines of every file, and the AppStream catalogue builder
    reuse
    appstream-compose
    # the locales the suite runs under (scripts/install-test-locales.sh generates them)
    locales
    # what a blind player hears: the real screen reader and its speech server
    orca
    speech-dispatcher
    dbus-x11
)

package=(
    # building the Debian package and checking it: the toolchain dpkg-buildpackage insists on,
    # debhelper, lintian, hardening-check
    build-essential
    dpkg-dev
    debhelper
    lintian
    devscripts
)

case "${1:---test}" in
--play)
    what="to build and run the game"
    packages=("${play[@]}")
    ;;
--test)
    what="to build and run the game, its tests and benchmarks"
    packages=("${play[@]}" "${test[@]}")
    ;;
--package)
    what="to build the game's Debian package"
    packages=("${play[@]}" "${package[@]}")
    ;;
*)
    echo "usage: bash scripts/install-deps.sh [--play | --test | --package]" >&2
    exit 2
    ;;
esac

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
if [ ${#missing[@]} -eq 0 ]; then
    echo "Every package needed $what is installed."
    exit 0
fi

echo "Installing the Debian packages needed $what (and what they depend on):"
echo "  ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
fi
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
    --no-install-recommends "${missing[@]}" >/dev/null
echo "Installed."
