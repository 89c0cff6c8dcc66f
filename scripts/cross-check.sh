#!/usr/bin/env bash
# Checks that the batch tool gives the same results, byte for byte (line endings aside), on every
# platform build: it generates one input file of design cases (ROWS of them, default 1,000,000,
# with water exactly on the pipe axis in many), runs the native x86-64 build on it, and holds
# against that output
#   portable  the native build with the portable extended type forced (OBL_PORTABLE_EXTENDED)
#   aarch64   an AArch64 Linux build, run under qemu-user (long double is 128-bit there)
#   mingw     a MinGW-w64 Windows build, run under wine
# Prints the number of differing rows per build; fails when any row differs or a build cannot
# run. A platform whose tools are missing is reported as not checked and also fails the run.
#
#   scripts/cross-check.sh [-n ROWS] [BUILD...]
#     -n ROWS   number of generated cases (default 1000000)
#     BUILD     portable, aarch64, mingw (default: all)
#
# Debian packages: g++-aarch64-linux-gnu, qemu-user (aarch64); g++-mingw-w64-x86-64, wine64 or
# wine (mingw). Builds go to build/cross/; not part of make test.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
work="$root/build/cross"
rows=1000000
builds=()
while (($#)); do
    case $1 in
    -n) rows=$2; shift 2 ;;
    -h | --help) sed -n '2,18p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    portable | aarch64 | mingw) builds+=("$1"); shift ;;
    *) echo "cross-check.sh: unknown argument '$1' (see --help)" >&2; exit 2 ;;
    esac
done
((${#builds[@]})) || builds=(portable aarch64 mingw)
mkdir -p "$work"

# Configures and builds the batch tool only: no Qt, tests or benchmarks. -O2 as the release
# preset has it (GCC 12 reports a false -Wrestrict at -O3).
build_batch() {
    local dir=$1
    shift
    cmake -S "$root" -B "$work/$dir" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DOBL_BUILD_GUI=OFF \
        -DOBL_BUILD_TESTS=OFF -DOBL_BUILD_BENCH=OFF "$@" >"$work/$dir.log" 2>&1 &&
        cmake --build "$work/$dir" -j "${JOBS:-2}" --target obliczenia-batch >>"$work/$dir.log" 2>&1
}

toolchain() {
    local name=$1 system=$2 processor=$3 compiler=$4
    cat >"$work/$name.cmake" <<EOF
set(CMAKE_SYSTEM_NAME $system)
set(CMAKE_SYSTEM_PROCESSOR $processor)
set(CMAKE_CXX_COMPILER $compiler)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
EOF
    echo "$work/$name.cmake"
}

# The input: the window's ranges (depths in whole centimetres, diameters in whole or half
# millimetres), a quarter with the water exactly on the pipe axis as a decimal text, and a few
# cases the calculation refuses. awk's generator is seeded, so the file is the same every run.
generate() {
    awk -v rows="$rows" 'BEGIN {
        srand(13)
        print "Layers,Level1,Level2,Level3,UnitWeight1,UnitWeight2,UnitWeight3,WaterLevel,DiameterMm,SN,InstallationFactor,BeddingFactor,Compaction,TrafficClass,SafetyFactor,ShortLimit,LongLimit"
        for (i = 0; i < rows; i++) {
            layers = 1 + int(rand() * 3)
            d = (rand() < 0.5) ? 110 + int(rand() * 1900) : (220 + int(rand() * 3780)) / 2
            pipe = int(d / 10) + 10
            l1 = -(10 + int(rand() * 990)) / 100
            l2 = -(20 + int(rand() * 980)) / 100
            l3 = -(pipe + int(rand() * (1000 - pipe))) / 100
            bottom = -(pipe + int(rand() * (1001 - pipe))) / 100
            if (layers == 1) l1 = bottom; else if (layers == 2) l2 = bottom; else l3 = bottom
            water = (rand() < 0.25) ? sprintf("%.7f", bottom + d / 2000) : sprintf("%.2f", -int(rand() * 1001) / 100)
            sn = (rand() < 0.5) ? int(rand() * 17) : sprintf("%.2f", rand() * 64)
            f = (rand() < 0.2) ? sprintf("%.1f", 0.5 + rand() * 3.5) : "2.0"
            if (rand() < 0.001) f = "0"
            printf "%d,%.2f,%.2f,%.2f,%.1f,%.1f,%.1f,%s,%s,%s,%.1f,%d,%d,%d,%s,%.1f,%.1f\n",
                layers, l1, l2, l3, 15 + rand() * 8, 15 + rand() * 8, 15 + rand() * 8, water, d, sn,
                int(rand() * 4) * 0.5, 1 + int(rand() * 5), 75 + 5 * int(rand() * 4),
                int(rand() * 3), f, 1 + rand() * 19, 1 + rand() * 29
        }
    }' >"$work/cases.csv"
}

# Runs a build's batch tool on the input; its output without carriage returns.
run_batch() {
    local name=$1
    shift
    "$@" <"$work/cases.csv" 2>"$work/$name.err" | tr -d '\r' >"$work/$name.csv" || true
}

report() {
    local name=$1 differing
    differing=$(diff "$work/native.csv" "$work/$name.csv" | grep -c '^>' || true)
    local total
    total=$(($(wc -l <"$work/$name.csv")))
    printf '%-9s %8d rows out, %d differing from native\n' "$name" "$total" "$differing"
    ((differing == 0)) && ((total == $(wc -l <"$work/native.csv")))
}

status=0
not_checked() {
    printf '%-9s not checked: %s\n' "$1" "$2"
    status=1
}

generate
echo "input: $rows cases in $work/cases.csv"
build_batch native || { echo "native build failed: $work/native.log" >&2; exit 1; }
run_batch native "$work/native/src/batch/obliczenia-batch" -
echo "native    $(($(wc -l <"$work/native.csv"))) rows out"

for b in "${builds[@]}"; do
    case $b in
    portable)
        if build_batch portable -DOBL_PORTABLE_EXTENDED=ON; then
            run_batch portable "$work/portable/src/batch/obliczenia-batch" -
            report portable || status=1
        else
            not_checked portable "build failed, see $work/portable.log"
        fi
        ;;
    aarch64)
        if ! command -v aarch64-linux-gnu-g++ >/dev/null || ! command -v qemu-aarch64 >/dev/null; then
            not_checked aarch64 "needs g++-aarch64-linux-gnu and qemu-user"
        elif build_batch aarch64 -DCMAKE_TOOLCHAIN_FILE="$(toolchain aarch64 Linux aarch64 aarch64-linux-gnu-g++)"; then
            run_batch aarch64 qemu-aarch64 -L /usr/aarch64-linux-gnu "$work/aarch64/src/batch/obliczenia-batch" -
            report aarch64 || status=1
        else
            not_checked aarch64 "build failed, see $work/aarch64.log"
        fi
        ;;
    mingw)
        wine=$(command -v wine || command -v wine64 || ls /usr/lib/wine/wine64 2>/dev/null || true)
        if ! command -v x86_64-w64-mingw32-g++-posix >/dev/null || [[ -z $wine ]]; then
            not_checked mingw "needs g++-mingw-w64-x86-64 and wine64 (or wine)"
        elif build_batch mingw -DCMAKE_TOOLCHAIN_FILE="$(toolchain mingw Windows x86_64 x86_64-w64-mingw32-g++-posix)" \
            -DCMAKE_EXE_LINKER_FLAGS=-static; then
            export WINEPREFIX="$work/wineprefix" WINEDEBUG=-all
            run_batch mingw "$wine" "$work/mingw/src/batch/obliczenia-batch.exe" -
            report mingw || status=1
        else
            not_checked mingw "build failed, see $work/mingw.log"
        fi
        ;;
    esac
done
exit $status
