#!/usr/bin/env bash
# Installs whatever the game needs to build, run and be tested on Debian 12, and nothing twice.
set -euo pipefail

packages=(
    # build
    cmake ninja-build g++ pkg-config qt6-base-dev qt6-svg-dev libxcb1-dev libbenchmark-dev clang-format
    # run time: Qt's SVG support and the free look-alikes of the design's fonts, with Cyrillic
    libqt6svg6 fonts-liberation2 fonts-dejavu-core fonts-urw-base35 fonts-sil-andika fonts-wine
    # tests: a real X server, system-call tracing, desktop-file and AppStream validators
    xvfb xauth x11-utils strace desktop-file-utils appstream valgrind openbox xdotool
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
fi
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
    --no-install-recommends "${missing[@]}"
