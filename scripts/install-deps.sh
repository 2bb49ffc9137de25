#!/usr/bin/env bash
# Installs the Debian 12 packages that are missing, as root or through sudo.
#   bash scripts/install-deps.sh --play   what building and running the game needs
#   bash scripts/install-deps.sh --test   that, and what the tests, the benchmarks, the
#                                         screenshots and the Debian package need (the default)
# One package a line: adding a package to either list is one line.
set -euo pipefail

play=(
    # building: compiler, CMake with Ninja, Qt with its SVG module, XCB
    cmake
    ninja-build
    g++
    pkg-config
    qt6-base-dev
    qt6-svg-dev
    libxcb1-dev
    # running: Qt's SVG support and the free look-alikes of the design's fonts, with Cyrillic
    # (app/fonts.cpp; tests/app/tst_fonts.cpp names the family each package gives)
    libqt6svg6
    fonts-liberation2
    fonts-dejavu-core
    fonts-dejavu-extra
    fonts-urw-base35
    fonts-sil-andika
    fonts-wine
)

test=(
    # the benchmarks, built with the tests
    libbenchmark-dev
    # the format check
    clang-format
    git
    # a real X server with a window manager, and the X property reader
    xvfb
    xauth
    x11-utils
    openbox
    # whole-process checks: system calls and memory
    strace
    valgrind
    # the desktop entry and AppStream validators
    desktop-file-utils
    appstream
    # the Debian package: versioned library dependencies (dpkg-shlibdeps) and CPack's file check
    dpkg-dev
    file
    # the locales the suite runs under (scripts/install-test-locales.sh generates them)
    locales
)

case "${1:---test}" in
--play)
    what="to build and run the game"
    packages=("${play[@]}")
    ;;
--test)
    what="to build and run the game, its tests and benchmarks, and to package it"
    packages=("${play[@]}" "${test[@]}")
    ;;
*)
    echo "usage: bash scripts/install-deps.sh [--play | --test]" >&2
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
