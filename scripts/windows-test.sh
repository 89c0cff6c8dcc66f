#!/usr/bin/env bash
# Runs what scripts/windows-build.sh built under wine: every test executable on Qt's offscreen
# platform (the failures that come from wine rather than from us are named, with the reason, in
# tests/windows/wine-skips.txt and skipped), then both windows: each starts from the packed
# folder, the line window opens the example line, and each writes its PDF report, whose text
# (pdftotext) must equal the Linux build's; last, the packed batch tool's results on the
# cross-check's million generated cases and its generated line must equal the native build's
# byte for byte (scripts/cross-check.sh windows; ROWS and MANHOLES, if set, make them fewer).
# Ends with a line "N passed, N failed, N skipped".
#
#   scripts/windows-test.sh
#
# Needs build/windows/ from scripts/windows-build.sh and the Linux dev build (build/dev) for the
# reports to compare with; builds that one when it is missing.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
work="$root/build/windows"
out="$work/test"
dist=$(find "$work/dist" -maxdepth 1 -type d -name 'obliczenia-*-windows-x86_64' -print -quit)
[ -n "$dist" ] || { echo "no Windows build in $work/dist: run scripts/windows-build.sh" >&2; exit 2; }
# shellcheck source=scripts/cross-common.sh
source "$root/scripts/cross-common.sh"
wine=$(find_wine)
[ -n "$wine" ] || { echo "wine is not installed (scripts/install-deps.sh --windows)" >&2; exit 2; }

# Wine makes a window of its own for any Windows program with a message loop (Qt's event
# dispatcher has one), even on the offscreen platform: it needs an X server, a private one here.
if [ -z "${DISPLAY:-}" ]; then
    exec "$root/tests/support/under_xvfb.sh" "$0" "$@"
fi

rm -rf "$out"
mkdir -p "$out"
export WINEPREFIX="$work/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Wine keeps the QT_ variables of Linux's environment from Windows programs and hands them the
# WINEQT_ ones under the QT_ names instead. Qt's offscreen platform on Windows reads its fonts
# from one folder, not from the system: Liberation Sans, which the programs fall back on where
# Arial is missing, as they do on Linux.
export QT_QPA_PLATFORM=offscreen WINEQT_QPA_PLATFORM=offscreen
export WINEQT_QPA_FONTDIR='Z:\usr\share\fonts\truetype\liberation2'
[ -d "$WINEPREFIX" ] || "$wine" wineboot --init >/dev/null 2>&1
# The test executables load the packed Qt and runtime DLLs, and Qt's test library, which is not
# packed; a qt.conf beside each points Qt at the packed plugins, as the programs' own does.
export WINEPATH="Z:${dist//\//\\};Z:${work//\//\\}\\qt\\bin"

passed=0 failed=0 skipped=0

# The gtest filter that leaves out this suite's known wine failures.
skips_of() {
    local suite=$1
    awk -v s="$suite" '$1 == s { printf "%s%s", (n++ ? ":" : "-"), $2 }' \
        "$root/tests/windows/wine-skips.txt"
}

run_suite() {
    local exe=$1 suite filter log p f k
    suite=$(basename "$exe" .exe)
    filter=$(skips_of "$suite")
    log="$out/$suite.log"
    printf '[Paths]\r\nPrefix = Z:%s\r\nPlugins = plugins\r\nTranslations = translations\r\n' "$dist" \
        >"$(dirname "$exe")/qt.conf"
    # The Polish desktop the window suites ask for: wine takes the Windows locale from it.
    (cd "$(dirname "$exe")" && LC_ALL=pl_PL.UTF-8 OBL_TEST_DECIMAL_POINT=, timeout 600 "$wine" "$exe" ${filter:+--gtest_filter="$filter"} >"$log" 2>&1) || true
    p=$(sed -n 's/^\[  PASSED  \] \([0-9]*\) test.*/\1/p' "$log" | tail -1)
    f=$(sed -n 's/^\[  FAILED  \] \([0-9]*\) test.*/\1/p' "$log" | tail -1)
    k=$(awk -v s="$suite" '$1 == s' "$root/tests/windows/wine-skips.txt" | wc -l)
    if [ -z "$p" ] && [ -z "$f" ]; then
        printf '%-22s did not finish: see %s\n' "$suite" "$log"
        f=1
    else
        printf '%-22s %4d passed, %d failed, %d skipped\n' "$suite" "${p:-0}" "${f:-0}" "$k"
    fi
    passed=$((passed + ${p:-0})) failed=$((failed + ${f:-0})) skipped=$((skipped + k))
}

for suite in engine numtext csv line landxml batch widgets report linereport ui lineui; do
    run_suite "$work/programs/tests/$suite/${suite}_tests.exe"
done

# Both windows from the packed folder, each writing its report as a PDF; the same on Linux.
# Built every time: a Linux report from an older build would differ for reasons of its own.
linux="$root/build/dev"
cmake --preset dev >/dev/null
cmake --build --preset dev -j "${JOBS:-$(nproc)}" --target obliczenia_shots kanal_shots >/dev/null
cp "$work/programs/packaging/obliczenia_shots.exe" "$work/programs/packaging/kanal_shots.exe" "$dist/"
# A report's words with their places on the page, one a line: page, left, top, right, word.
words_of() {
    pdftotext -bbox "$1" - | awk -F'"' '/<page / { page++ }
        /<word / { w = $0; sub(/.*">/, "", w); sub(/<\/word>.*/, "", w); print page, $2, $4, $6, w }'
}
# The Windows report against the Linux one: the same text, line for line (pdftotext), and every
# word in the same place within a point. Not to the digit: Qt's FreeType on Windows fully hints,
# which rounds each glyph's advance to a whole printer dot, where Linux lays out unrounded; a
# line's words then move by a fraction of a point, and pdftotext's columns of blanks with them.
compare_report() {
    local name=$1 side
    for side in linux windows; do
        [ -f "$out/$name-$side.pdf" ] || return 1
        pdftotext "$out/$name-$side.pdf" "$out/$name-$side.txt"
        words_of "$out/$name-$side.pdf" >"$out/$name-$side.words"
    done
    if diff -u "$out/$name-linux.txt" "$out/$name-windows.txt" >"$out/$name.diff" &&
        paste -d' ' "$out/$name-linux.words" "$out/$name-windows.words" | awk '
            function far(a, b) { return a - b > 1 || b - a > 1 }
            { half = NF / 2 }
            half != int(half) || $1 != $(half + 1) || $5 != $(half + 5) || far($2, $(half + 2)) ||
                far($3, $(half + 3)) || far($4, $(half + 4)) { print "moved or changed: " $0; bad = 1 }
            END { exit bad }' >>"$out/$name.diff"; then
        printf '%-22s started under wine, report text equal to the Linux build'"'"'s\n' "$name"
        passed=$((passed + 1))
    else
        printf '%-22s report text differs from the Linux build'"'"'s: see %s\n' "$name" "$out/$name.diff"
        failed=$((failed + 1))
    fi
}
z() { echo "Z:${1//\//\\}"; }
# One window program's report under wine and on Linux: `shots` is its unattended writer, `png` the
# name of its window's picture, `input` the file it opens first, if any.
report_both() {
    local name=$1 program=$2 shots=$3 png=$4 input=${5:-}
    local win_in=() lin_in=()
    [ -z "$input" ] || { win_in=("$(z "$input")"); lin_in=("$input"); }
    (cd "$dist" && LC_ALL=pl_PL.UTF-8 "$wine" "$shots.exe" "${win_in[@]}" "$(z "$out/$png.png")" \
        "$(z "$out/$name-windows.pdf")" >"$out/$name.log" 2>&1) || true
    LC_ALL=pl_PL.UTF-8 "$linux/packaging/$shots" "${lin_in[@]}" "$out/$png-linux.png" \
        "$out/$name-linux.pdf" >/dev/null 2>&1
    compare_report "$name" || { echo "$program did not write its report: see $out/$name.log"; failed=$((failed + 1)); }
}
report_both obliczenia obliczenia obliczenia_shots main
report_both kanal obliczenia-kanal kanal_shots kanal "$root/examples/line-k1.json"
rm -f "$dist/obliczenia_shots.exe" "$dist/kanal_shots.exe"

# The packed batch tool against the native one, on the cases and the line of the cross-check.
if "$root/scripts/cross-check.sh" ${ROWS:+-n "$ROWS"} ${MANHOLES:+-m "$MANHOLES"} windows \
    >"$out/cross-check.log" 2>&1; then
    printf '%-22s results equal to the native build'"'"'s byte for byte: %s\n' obliczenia-batch \
        "$(sed -n 's/^input: \([0-9]*\) cases .* a line of \([0-9]*\) manholes .*/\1 cases, a line of \2 manholes/p' \
            "$out/cross-check.log")"
    passed=$((passed + 1))
else
    printf '%-22s results differ from the native build'"'"'s: see %s\n' obliczenia-batch "$out/cross-check.log"
    failed=$((failed + 1))
fi

echo "$passed passed, $failed failed, $skipped skipped"
((failed == 0))
