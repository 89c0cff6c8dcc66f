#!/usr/bin/env bash
# Checks that the batch tool gives the same results, byte for byte (line endings aside), on every
# platform build: it generates one input file of design cases (ROWS of them, default 1,000,000,
# every one computable, with water exactly on the pipe axis in many) and a sewer line file
# (MANHOLES of them, default 20,000), runs the native x86-64 build on both, and holds against
# those outputs
#   portable  the native build with the portable extended type forced (OBL_PORTABLE_EXTENDED);
#             the whole tree, windows and tests included, is built so and its tests run
#   aarch64   an AArch64 Linux build, run under qemu-user (long double is 128-bit there)
#   mingw     a MinGW-w64 Windows build, run under wine
#   windows   the batch tool of the packed Windows folder (scripts/windows-build.sh), with the
#             DLLs beside it, run under wine (not in the default set)
# Prints the rows out and the number differing per build and file; fails when any row differs,
# a row is missing (every case computes, so rows out equal rows in), a reach of the line is not
# computed, a test of the portable build fails or a build cannot run. A platform whose tools are missing is reported as not
# checked and also fails the run.
#
#   scripts/cross-check.sh [-n ROWS] [-m MANHOLES] [BUILD...]
#     -n ROWS      number of generated cases (default 1000000)
#     -m MANHOLES  number of manholes of the generated line (default 20000)
#     BUILD     portable, aarch64, mingw, windows (default: portable, aarch64 and mingw)
#
# Debian packages: g++-aarch64-linux-gnu, qemu-user (aarch64); g++-mingw-w64-x86-64, wine64 or
# wine (mingw); dpkg-dev and apt's source lines for the pugixml both cross builds compile from
# Debian's source (scripts/install-deps.sh --cross). Builds go to build/cross/; not part of make test.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
work="$root/build/cross"
rows=1000000
manholes=20000
builds=()
while (($#)); do
    case $1 in
    -n) rows=$2; shift 2 ;;
    -m) manholes=$2; shift 2 ;;
    -h | --help) awk 'NR > 1 && !/^#/ { exit } NR > 1 { sub(/^# ?/, ""); print }' "$0"; exit 0 ;;
    portable | aarch64 | mingw | windows) builds+=("$1"); shift ;;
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

# The whole tree with the portable extended type, windows and tests included, and its tests run
# (headless): every target must build with either type.
build_and_test_portable() {
    cmake -S "$root" -B "$work/portable" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DOBL_BUILD_BENCH=OFF \
        -DOBL_PORTABLE_EXTENDED=ON >"$work/portable.log" 2>&1 &&
        cmake --build "$work/portable" -j "${JOBS:-2}" >>"$work/portable.log" 2>&1 &&
        QT_QPA_PLATFORM=offscreen ctest --test-dir "$work/portable" -j "${JOBS:-2}" \
            --output-on-failure >>"$work/portable.log" 2>&1
}


# shellcheck source=scripts/cross-common.sh
source "$root/scripts/cross-common.sh"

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

# The input: the window's ranges (depths in whole centimetres, layer bottoms in order, diameters
# in whole or half millimetres), a quarter with the water exactly on the pipe axis as a decimal
# text, SN 0 among the stiffnesses. Every case computes, so no row of the comparison is empty.
# awk's generator is seeded, so the file is the same every run.
generate() {
    awk -v rows="$rows" 'BEGIN {
        srand(13)
        print "Layers,Level1,Level2,Level3,UnitWeight1,UnitWeight2,UnitWeight3,WaterLevel,DiameterMm,SN,InstallationFactor,BeddingFactor,Compaction,TrafficClass,SafetyFactor,ShortLimit,LongLimit"
        for (i = 0; i < rows; i++) {
            layers = 1 + int(rand() * 3)
            d = (rand() < 0.5) ? 110 + int(rand() * 1900) : (220 + int(rand() * 3780)) / 2
            pipe = int(d / 10) + 10
            depth = pipe + int(rand() * (1001 - pipe))
            upper = 10 + int(rand() * (depth - 9))
            lower = 10 + int(rand() * (depth - 9))
            if (upper > lower) { t = upper; upper = lower; lower = t }
            bottom = -depth / 100
            l1 = -upper / 100; l2 = -lower / 100; l3 = bottom
            if (layers == 1) l1 = bottom; else if (layers == 2) l2 = bottom
            water = (rand() < 0.25) ? sprintf("%.7f", bottom + d / 2000) : sprintf("%.2f", -int(rand() * 1001) / 100)
            sn = (rand() < 0.5) ? int(rand() * 17) : sprintf("%.2f", rand() * 64)
            f = (rand() < 0.2) ? sprintf("%.1f", 0.5 + rand() * 3.5) : "2.0"
            printf "%d,%.2f,%.2f,%.2f,%.1f,%.1f,%.1f,%s,%s,%s,%.1f,%d,%d,%d,%s,%.1f,%.1f\n",
                layers, l1, l2, l3, 15 + rand() * 8, 15 + rand() * 8, 15 + rand() * 8, water, d, sn,
                int(rand() * 4) * 0.5, 1 + int(rand() * 5), 75 + 5 * int(rand() * 4),
                int(rand() * 3), f, 1 + rand() * 19, 1 + rand() * 29
        }
    }' >"$work/cases.csv"
}

# A sewer line of MANHOLES manholes: falling ground and pipe bottom, covers from shallow to deep,
# the line's defaults as the window starts, every tenth reach with a pipe and traffic of its own.
generate_line() {
    awk -v count="$manholes" 'BEGIN {
        srand(17)
        print "{\"Format\": \"obliczenia-line\", \"Version\": 1,"
        print "\"Project\": {\"Project\": \"\", \"LineName\": \"G\", \"Author\": \"\", \"Date\": \"\"},"
        print "\"Defaults\": {}, \"Manholes\": ["
        # Reaches of 20 to 80 m, shorter on a long line, so that it ends within 95 km: beyond
        # 100 km no pipe lies and the line check computes nothing there.
        mean = 95000 / count; if (mean > 50) mean = 50
        chainage = 0; ground = 200
        for (i = 0; i < count; i++) {
            chainage += int(mean * (0.4 + 1.2 * rand()) * 100) / 100
            ground -= int(rand() * 40) / 100
            depth = 1 + int(rand() * 800) / 100
            overrides = ""
            if (i % 10 == 3)
                overrides = sprintf(", \"Overrides\": {\"DiameterMm\": %d, \"SN\": %d, \"TrafficClass\": %d}",
                                    160 + int(rand() * 600), int(rand() * 17), int(rand() * 3))
            printf "{\"Name\": \"S%d\", \"Chainage\": %.2f, \"GroundLevel\": %.2f, \"BottomLevel\": %.2f%s}%s\n",
                i, chainage, ground, ground - depth, overrides, (i + 1 < count) ? "," : ""
        }
        print "]}"
    }' >"$work/line.json"
}

# Runs a build's batch tool on the cases and on the line; the outputs without carriage returns.
# Prints how long each run took (under an emulator the million cases take a while).
run_batch() {
    local name=$1 start
    shift
    start=$(date +%s.%N)
    "$@" - <"$work/cases.csv" 2>"$work/$name.err" | tr -d '\r' >"$work/$name.csv" || true
    local line=$work/line.json
    [[ $name == mingw || $name == windows ]] && line="Z:$line"
    local middle
    middle=$(date +%s.%N)
    "$@" --line "$line" 2>"$work/$name-line.err" | tr -d '\r' >"$work/$name-line.csv" || true
    awk -v n="$name" -v a="$start" -v b="$middle" -v c="$(date +%s.%N)" \
        'BEGIN { printf "%-9s ran the cases in %.1f s, the line in %.1f s\n", n, b - a, c - b }'
}

# Differing rows of one output against the native one; fails on any, or on rows missing.
compare() {
    local name=$1 file=$2 expected=$3 differing total
    differing=$(diff "$work/native$file.csv" "$work/$name$file.csv" | grep -c '^>' || true)
    total=$(($(wc -l <"$work/$name$file.csv")))
    printf '%-9s %-6s %8d rows out, %d differing from native\n' "$name" "${file#-}" "$total" "$differing"
    ((differing == 0)) && ((total == expected))
}

# Reaches of the line the check left uncomputed; fails on any, so that no row compares empty.
all_reaches_computed() {
    local uncomputed
    uncomputed=$(awk -F, 'NR == 1 { for (i = 1; i <= NF; i++) if ($i == "Status") s = i; next }
        $s == "not computed"' "$work/$1-line.csv" | wc -l)
    ((uncomputed == 0)) || printf '%-9s line   %8d reaches not computed\n' "$1" "$uncomputed"
    ((uncomputed == 0))
}

report() {
    local ok=0
    compare "$1" "" $((rows + 1)) || ok=1
    compare "$1" -line "$manholes" || ok=1
    all_reaches_computed "$1" || ok=1
    return $ok
}

status=0
not_checked() {
    printf '%-9s not checked: %s\n' "$1" "$2"
    status=1
}

generate
generate_line
echo "input: $rows cases in $work/cases.csv, a line of $manholes manholes in $work/line.json"
build_batch native || { echo "native build failed: $work/native.log" >&2; exit 1; }
run_batch native "$work/native/src/batch/obliczenia-batch"
report native || { echo "the native build leaves rows out: see $work/native.err" >&2; exit 1; }

for b in "${builds[@]}"; do
    case $b in
    portable)
        if build_and_test_portable; then
            echo "portable  whole tree built, its tests pass"
            run_batch portable "$work/portable/src/batch/obliczenia-batch"
            report portable || status=1
        else
            not_checked portable "build or tests failed, see $work/portable.log"
        fi
        ;;
    aarch64)
        if ! command -v aarch64-linux-gnu-g++ >/dev/null || ! command -v qemu-aarch64 >/dev/null; then
            not_checked aarch64 "needs g++-aarch64-linux-gnu and qemu-user"
        elif tc=$(toolchain aarch64 Linux aarch64 aarch64-linux-gnu-g++) &&
            xml=$(pugixml_for_cross "$work" aarch64 "$tc") &&
            build_batch aarch64 -DCMAKE_TOOLCHAIN_FILE="$tc" "$(json_for_cross "$work")" "$xml"; then
            run_batch aarch64 qemu-aarch64 -L /usr/aarch64-linux-gnu "$work/aarch64/src/batch/obliczenia-batch"
            report aarch64 || status=1
        else
            not_checked aarch64 "build failed, see $work/aarch64.log"
        fi
        ;;
    mingw)
        wine=$(find_wine)
        if ! command -v x86_64-w64-mingw32-g++-posix >/dev/null || [[ -z $wine ]]; then
            not_checked mingw "needs g++-mingw-w64-x86-64 and wine64 (or wine)"
        elif tc=$(toolchain mingw Windows x86_64 x86_64-w64-mingw32-g++-posix) &&
            xml=$(pugixml_for_cross "$work" mingw "$tc") &&
            build_batch mingw -DCMAKE_TOOLCHAIN_FILE="$tc" -DCMAKE_EXE_LINKER_FLAGS=-static \
                "$(json_for_cross "$work")" "$xml"; then
            export WINEPREFIX="$work/wineprefix" WINEDEBUG=-all
            run_batch mingw "$wine" "$work/mingw/src/batch/obliczenia-batch.exe"
            report mingw || status=1
        else
            not_checked mingw "build failed, see $work/mingw.log"
        fi
        ;;
    windows)
        wine=$(find_wine)
        packed=$(find "$root/build/windows/dist" -mindepth 2 -maxdepth 2 \
            -path '*-windows-x86_64/obliczenia-batch.exe' -print -quit 2>/dev/null || true)
        if [[ -z $wine || -z $packed ]]; then
            not_checked windows "needs wine and the folder of scripts/windows-build.sh"
        else
            # The prefix the Windows tests run in, not a second one of 700 MB.
            export WINEPREFIX="$root/build/windows/wine" WINEDEBUG=-all
            run_batch windows "$wine" "$packed"
            report windows || status=1
        fi
        ;;
    esac
done
exit $status
