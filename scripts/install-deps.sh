#!/usr/bin/env bash
# Installs the Debian packages the project builds, tests and runs with, and those the scripts the
# README names need (clang and its sanitizer and libFuzzer runtimes for scripts/fuzz.sh).
# Does nothing when all of them are already present.
#
#   scripts/install-deps.sh [--cross]
#     --cross   also what scripts/cross-check.sh builds and runs with: the AArch64 and MinGW-w64
#               cross compilers, qemu-user, wine and Debian's source tools for the pugixml they
#               build (large, and no part of make run or make test)
#     --windows also what scripts/windows-build.sh builds, packs and tests with: the MinGW-w64
#               cross compiler, Debian's source tools for Qt and pugixml, Ninja, NSIS, zip,
#               icoutils and wine
# Both add Debian's source lines to apt's sources when there are none: the cross builds compile
# Debian's own sources of the libraries they link.
set -euo pipefail

packages=(
    g++ cmake make pkg-config
    qt6-base-dev qt6-translations-l10n libgl-dev
    nlohmann-json3-dev libpugixml-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    clang libclang-rt-dev clang-format git
    fonts-liberation2 poppler-utils
    desktop-file-utils appstream
    xvfb xauth
    dpkg-dev file lintian
    time
    locales
)
if [ "${1:-}" = --cross ]; then
    packages+=(g++-aarch64-linux-gnu qemu-user g++-mingw-w64-x86-64 wine64 dpkg-dev)
elif [ "${1:-}" = --windows ]; then
    packages+=(g++-mingw-w64-x86-64 wine64 dpkg-dev xz-utils ninja-build nsis zip icoutils)
elif [ $# -gt 0 ]; then
    echo "usage: scripts/install-deps.sh [--cross | --windows]" >&2
    exit 2
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
        missing+=("$p")
    fi
done

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -qq
    $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# apt-get source needs source lines: when apt has none, they are added for the same archive as
# the binary lines.
if [ $# -gt 0 ] && ! apt-get source --print-uris pugixml >/dev/null 2>&1; then
    echo "Adding Debian's source lines to apt's sources (/etc/apt/sources.list.d/debian-src.sources)"
    sed -n '/^Types:/,/^$/p' /etc/apt/sources.list.d/debian.sources | sed 's/^Types: deb$/Types: deb-src/' |
        $sudo tee /etc/apt/sources.list.d/debian-src.sources >/dev/null
    $sudo apt-get update -qq
fi

# The locale our users have: every suite that reads or writes numbers runs under it too.
if ! locale -a 2>/dev/null | grep -qix 'pl_PL.utf-\?8'; then
    echo "Generating the pl_PL.UTF-8 locale"
    $sudo localedef -i pl_PL -c -f UTF-8 pl_PL.UTF-8
fi
