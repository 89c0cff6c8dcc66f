#!/usr/bin/env bash
# Builds the two windows and the batch tool for 64-bit Windows with Debian's MinGW-w64 cross
# compiler, against Qt built once from Debian's own qt6-base source, and packs what a Windows
# machine needs with nothing else installed: a folder, its zip and an installer (NSIS).
#
#   scripts/windows-build.sh [build|test|all]
#     build   Qt (first run only), the programs, the folder, the zip and the installer (default)
#     test    the same, then the test executables, both windows and the batch tool under wine
#             (scripts/windows-test.sh)
#     all     the same as test
#
# Everything goes to build/windows/: qt/ is the cross-built Qt that later runs reuse (built in
# qt-build/ from the source in qt-src/), gtest/ GoogleTest for the tests, pugixml-mingw/ the XML
# library (from pugixml-src/), programs/ the build of this project, dist/ the folder, the zip and
# the installer. Not part of make test.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
work="$root/build/windows"
mode=${1:-build}
case $mode in
build | test | all) ;;
-h | --help) awk 'NR > 1 && !/^#/ { exit } NR > 1 { sub(/^# ?/, ""); print }' "$0"; exit 0 ;;
*) echo "windows-build.sh: unknown argument '$mode' (see --help)" >&2; exit 2 ;;
esac
jobs=${JOBS:-$(nproc)}
triplet=x86_64-w64-mingw32
qt_version=6.4.2

"$root/scripts/install-deps.sh" --windows
mkdir -p "$work"

# shellcheck source=scripts/cross-common.sh
source "$root/scripts/cross-common.sh"

say() { printf '== %s\n' "$*"; }

# The compilers with POSIX threads: Qt needs std::thread and std::mutex, which the win32 thread
# model of Debian's MinGW-w64 lacks.
toolchain() {
    cat >"$work/mingw-w64.cmake" <<EOF
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER $triplet-gcc-posix)
set(CMAKE_CXX_COMPILER $triplet-g++-posix)
set(CMAKE_RC_COMPILER $triplet-windres)
set(CMAKE_FIND_ROOT_PATH /usr/$triplet $work/qt $work/gtest $work/json $work/pugixml-mingw)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
EOF
}

# Debian's qt6-base source of the very version whose host tools (moc, rcc, uic) are installed,
# with Debian's patches applied.
qt_source() {
    debian_source qt6-base qt6-base-dev "$work/qt-src" || exit 1
}

# Qt Core, Gui, Widgets, PrintSupport and Test with the Windows and offscreen platform plugins,
# its own zlib, libpng, libjpeg, FreeType, HarfBuzz and PCRE2: no examples, tests, SQL, network or
# D-Bus. OpenGL stays, as the system's desktop OpenGL: this version's Windows platform plugin does
# not compile without it. No tablet input: Debian's source leaves out the Wintab headers, whose
# licence forbids changes. Reused while the source version stays the same.
build_qt() {
    if [ -f "$work/qt/.version" ] && cmp -s "$work/qt/.version" "$work/qt-src/.version"; then
        say "Qt $qt_version for Windows: reused from $work/qt"
        return
    fi
    say "building Qt $qt_version for Windows (once; log in $work/qt-build.log)"
    rm -rf "$work/qt-build" "$work/qt"
    local start=$SECONDS
    cmake -G Ninja -S "$work/qt-src" -B "$work/qt-build" \
        -DCMAKE_TOOLCHAIN_FILE="$work/mingw-w64.cmake" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$work/qt" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
        -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF \
        -DFEATURE_opengl_desktop=ON -DFEATURE_opengl_dynamic=OFF -DFEATURE_opengles2=OFF \
        -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_testlib=ON -DFEATURE_zstd=OFF -DFEATURE_tabletevent=OFF \
        -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
        -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF \
        -DFEATURE_system_doubleconversion=OFF >"$work/qt-build.log" 2>&1 &&
        cmake --build "$work/qt-build" --parallel "$jobs" >>"$work/qt-build.log" 2>&1 &&
        cmake --install "$work/qt-build" >>"$work/qt-build.log" 2>&1 ||
        { echo "the Qt build failed: see $work/qt-build.log" >&2; exit 1; }
    cp "$work/qt-src/.version" "$work/qt/.version"
    say "Qt built in $((SECONDS - start)) s"
}

# GoogleTest from Debian's source package of it (libgtest-dev ships the source).
build_gtest() {
    [ -f "$work/gtest/.done" ] && return
    cmake -S /usr/src/googletest -B "$work/gtest-build" -DCMAKE_TOOLCHAIN_FILE="$work/mingw-w64.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$work/gtest" -Dgtest_disable_pthreads=OFF \
        >"$work/gtest.log" 2>&1 &&
        cmake --build "$work/gtest-build" --parallel "$jobs" >>"$work/gtest.log" 2>&1 &&
        cmake --install "$work/gtest-build" >>"$work/gtest.log" 2>&1 ||
        { echo "the GoogleTest build failed: see $work/gtest.log" >&2; exit 1; }
    touch "$work/gtest/.done"
}

# The programs, the two window programs that write their reports unattended, and the test
# executables of the libraries and windows (the monkeys and fuzz replays stay Linux's).
# -O2 as the release preset has it; the tests are listed when run (under wine), not after linking.
targets=(obliczenia obliczenia-kanal obliczenia-batch obliczenia_shots kanal_shots
    engine_tests numtext_tests csv_tests line_tests landxml_tests batch_tests widgets_tests
    report_tests linereport_tests ui_tests lineui_tests)
build_programs() {
    local pugixml
    pugixml=$(pugixml_for_cross "$work" mingw "$work/mingw-w64.cmake") || exit 1
    say "building the programs and their tests for Windows (log in $work/programs.log)"
    cmake -S "$root" -B "$work/programs" -DCMAKE_TOOLCHAIN_FILE="$work/mingw-w64.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
        -DCMAKE_PREFIX_PATH="$work/qt" -DQT_HOST_PATH=/usr \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        "$(json_for_cross "$work")" "$pugixml" -DGTest_DIR="$work/gtest/lib/cmake/GTest" \
        -DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST \
        -DOBL_BUILD_BENCH=OFF >"$work/programs.log" 2>&1 &&
        cmake --build "$work/programs" --parallel "$jobs" --target "${targets[@]}" \
            >>"$work/programs.log" 2>&1 ||
        { echo "the Windows build failed: see $work/programs.log" >&2; exit 1; }
}

# The MinGW runtime DLLs the programs load, from the cross compiler's own directories.
runtime_dll() {
    local name=$1 path
    path=$($triplet-g++-posix -print-file-name="$name")
    [ -f "$path" ] || path=$(find /usr/lib/gcc/$triplet /usr/$triplet -name "$name" -print -quit)
    [ -f "$path" ] || { echo "the MinGW runtime $name was not found" >&2; exit 1; }
    echo "$path"
}

# The folder a Windows machine runs from: the programs, the Qt DLLs and plugins they load, the
# MinGW runtime, Qt's Polish translation, the example line, the licence; qt.conf points Qt at
# the folder's own plugins and translations.
pack_folder() {
    local dir=$1 dll
    rm -rf "$dir"
    mkdir -p "$dir/plugins/platforms" "$dir/plugins/styles" "$dir/plugins/imageformats" \
        "$dir/plugins/printsupport" "$dir/translations" "$dir/examples"
    cp "$work/programs/src/app/obliczenia.exe" "$work/programs/src/kanal/obliczenia-kanal.exe" \
        "$work/programs/src/batch/obliczenia-batch.exe" "$dir/"
    for dll in Qt6Core Qt6Gui Qt6Widgets Qt6PrintSupport; do
        cp "$work/qt/bin/$dll.dll" "$dir/"
    done
    cp "$work/qt/plugins/platforms/qwindows.dll" "$work/qt/plugins/platforms/qoffscreen.dll" \
        "$dir/plugins/platforms/"
    cp "$work/qt/plugins/styles/"*.dll "$dir/plugins/styles/"
    cp "$work/qt/plugins/imageformats/"*.dll "$dir/plugins/imageformats/" 2>/dev/null || true
    cp "$work/qt/plugins/printsupport/"*.dll "$dir/plugins/printsupport/" 2>/dev/null || true
    for dll in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
        cp "$(runtime_dll "$dll")" "$dir/"
    done
    cp /usr/share/qt6/translations/qtbase_pl.qm "$dir/translations/"
    cp "$root/examples/line-k1.json" "$dir/examples/"
    cp "$root/LICENSE" "$dir/LICENSE.txt"
    printf '[Paths]\r\nPrefix = .\r\nPlugins = plugins\r\nTranslations = translations\r\n' >"$dir/qt.conf"
}

# The zip of that folder and a per-user installer with Start-menu entries and an uninstaller.
pack_installer() {
    local name=$1 version=$2
    (cd "$work/dist" && rm -f "$name.zip" && zip -qr "$name.zip" "$name")
    makensis -V2 -DVERSION="$version" -DSOURCE="$work/dist/$name" \
        -DOUTFILE="$work/dist/$name-setup.exe" -DICON="$work/programs/src/app/pl.obliczenia.Obliczenia.ico" \
        "$root/packaging/windows/installer.nsi" >"$work/nsis.log" 2>&1 ||
        { echo "the installer could not be made: see $work/nsis.log" >&2; exit 1; }
}

toolchain
qt_source
build_qt
build_gtest
build_programs
version=$(sed -n 's/^project(obliczenia VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
name="obliczenia-$version-windows-x86_64"
mkdir -p "$work/dist"
pack_folder "$work/dist/$name"
pack_installer "$name" "$version"
say "Windows folder: $work/dist/$name"
say "zip: $work/dist/$name.zip; installer: $work/dist/$name-setup.exe"

if [ "$mode" != build ]; then
    "$root/scripts/windows-test.sh"
fi
