#!/usr/bin/env bash
# Measured speed in one table: start-up and peak memory of the program beside a minimal Qt Widgets
# program that shows an empty 747 x 513 window (the floor for any Qt program here) and the same
# window with one text label (what showing any text costs), the same for the line window with the
# example line beside the label window, in elapsed and CPU time, one track-bar step with its
# recalculation and repaint, the batch tool's rows per second on 1,000,000 rows and the engine's
# evaluations per second. Figures only: nothing here passes or fails.
#
# Usage: scripts/bench.sh [build directory]     (default build/dev; configured when missing)
#   BENCH_STARTS   start-ups of each program, interleaved; the median is shown (default 21)
#   BENCH_PLATFORM Qt platform of the window figures (default offscreen)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/dev}
starts=${BENCH_STARTS:-21}
platform=${BENCH_PLATFORM:-offscreen}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

build_targets() {
    [ -f "$build/CMakeCache.txt" ] ||
        cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$build" -j "$(nproc)" --target obliczenia obliczenia-kanal obliczenia-batch empty_window \
        label_window startup_probe bench_trackbar bench_engine bench_batch bench_line >/dev/null
}

# One start of a program (and its arguments) with the probe preloaded: prints
# "<microseconds> <peak KiB> <CPU microseconds>".
start_once() {
    local launch=${EPOCHREALTIME/[.,]/}
    BENCH_LAUNCH_US=$launch QT_QPA_PLATFORM=$platform \
        LD_PRELOAD="$PWD/$build/bench/startup_compare/libstartup_probe.so" "$@" 2>/dev/null
}

median() {
    sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

# Start-ups of the four programs, taken in turns so that all see the same load. The first round
# only warms the page cache.
measure_startups() {
    local -A programs=([app]="$build/src/app/obliczenia"
        [kanal]="$build/src/kanal/obliczenia-kanal examples/line-k1.json"
        [empty]="$build/bench/startup_compare/empty_window"
        [label]="$build/bench/startup_compare/label_window")
    local name
    for round in $(seq 0 "$starts"); do
        for name in app kanal empty label; do
            # Word splitting gives the program and its arguments.
            # shellcheck disable=SC2086
            if [ "$round" -eq 0 ]; then
                start_once ${programs[$name]} >/dev/null
            else
                start_once ${programs[$name]} >>"$work/$name"
            fi
        done
    done
}

# The median of one column (1: microseconds, 2: KiB, 3: CPU microseconds) of a program's
# start-ups.
startup_median() {
    awk -v c="$2" '{ print $c }' "$work/$1" | median
}

# Mean time of one step over the three track bars' sweeps, microseconds (medians of 5 runs each).
trackbar_step_us() {
    QT_QPA_PLATFORM=$platform "$build/bench/bench_trackbar" --benchmark_format=csv 2>/dev/null |
        awk -F, '$1 ~ /_median"?$/ { sum += $3; n++ } END { printf "%.0f", sum / n }'
}

# Evaluations per second over a varied sewer line, median of 5 runs.
engine_per_second() {
    "$build/bench/bench_engine" --benchmark_filter=VariedSections --benchmark_repetitions=5 \
        --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
        awk -F, '$1 ~ /_median"?$/ { printf "%.0f", $7 }'
}

# Rows per second of elapsed and of CPU time on 1,000,000 rows, and the peak memory in KiB.
batch_figures() {
    bench/bench_batch.sh "$build" | awk '$1 == 1000000 && $2 == "rows:" && $(NF - 1) == 0 { print $6, $11, $(NF - 3) }'
}

millions() {
    awk -v v="$1" 'BEGIN { printf "%.1f million", v / 1e6 }'
}

print_table() {
    local step_us engine rows_elapsed rows_cpu batch_kib
    step_us=$(trackbar_step_us)
    engine=$(engine_per_second)
    read -r rows_elapsed rows_cpu batch_kib < <(batch_figures)
    awk -v au="$(startup_median app 1)" -v eu="$(startup_median empty 1)" \
        -v lu="$(startup_median label 1)" -v ak="$(startup_median app 2)" \
        -v ek="$(startup_median empty 2)" -v lk="$(startup_median label 2)" \
        -v step="$step_us" -v n="$starts" -v p="$platform" 'BEGIN {
        print "| Figure | obliczenia | empty Qt window | ratio | target | Qt window with one label |"
        print "|---|---|---|---|---|---|"
        printf "| start-up to the first results on screen (median of %d starts, %s) | %.1f ms | %.1f ms | %.2f | within 1.3: %s | %.1f ms |\n",
               n, p, au / 1000, eu / 1000, au / eu, au <= 1.3 * eu ? "met" : "missed", lu / 1000
        printf "| peak memory (max RSS) at that point | %.1f MB | %.1f MB | %.2f | within 1.3: %s | %.1f MB |\n",
               ak / 1024, ek / 1024, ak / ek, ak <= 1.3 * ek ? "met" : "missed", lk / 1024
        printf "| one track-bar step with recalculation and repaint (mean over three track bars) | %.3f ms | | | under 1 ms: %s | |\n",
               step / 1000, step < 1000 ? "met" : "missed"
    }'
    echo "| batch tool, 1,000,000 rows | $(millions "$rows_elapsed") rows/s elapsed, $(millions "$rows_cpu") rows/s CPU; peak memory $(awk -v k="$batch_kib" 'BEGIN { printf "%.1f", k / 1024 }') MB | | | | |"
    echo "| \`EvaluateDesign\` on a varied sewer line, one core | $(millions "$engine") evaluations/s | | | | |"
    echo
    print_startup_table
}

# Both programs to their first results on screen beside the Qt window with one label, the floor
# for a window that shows text: elapsed time, and the CPU time that holds on a busy machine.
print_startup_table() {
    awk -v n="$starts" -v p="$platform" \
        -v ae="$(startup_median app 1)" -v ac="$(startup_median app 3)" \
        -v ke="$(startup_median kanal 1)" -v kc="$(startup_median kanal 3)" \
        -v le="$(startup_median label 1)" -v lc="$(startup_median label 3)" 'BEGIN {
        printf "| Start-up to the first results on screen (median of %d starts, %s) | elapsed | CPU | ratio to the label window, elapsed / CPU | target |\n", n, p
        print "|---|---|---|---|---|"
        printf "| obliczenia | %.1f ms | %.1f ms | %.2f / %.2f | within 1.2: %s |\n",
               ae / 1000, ac / 1000, ae / le, ac / lc, ae <= 1.2 * le ? "met" : "missed"
        printf "| obliczenia-kanal, example line | %.1f ms | %.1f ms | %.2f / %.2f | within 1.2: %s |\n",
               ke / 1000, kc / 1000, ke / le, kc / lc, ke <= 1.2 * le ? "met" : "missed"
        printf "| Qt window with one label | %.1f ms | %.1f ms | | |\n", le / 1000, lc / 1000
    }'
}

build_targets
measure_startups
print_table
