#!/usr/bin/env bash
# Builds the libFuzzer targets with clang++ under AddressSanitizer and UndefinedBehaviorSanitizer,
# runs each for a bounded time on its committed corpus (fuzz/corpus/<target>) and merges the
# inputs that reach new code into that corpus, minimised. A crash or broken property stops that
# target, leaves its reproducer in build/fuzz/ and makes the script fail at the end.
#
#   scripts/fuzz.sh [-t SECONDS] [--minimise] [TARGET...]
#     -t SECONDS   run time per target (default 60)
#     --minimise   also rebuild each corpus from scratch as the smallest set with the same
#                  coverage (files named seed-* are always kept)
#     TARGET       read_number, format_fixed, batch_csv, line_json, line_table, landxml
#                  (default: all)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/fuzz"
seconds=60
minimise=0
targets=()
while (($#)); do
    case $1 in
    -t) seconds=$2; shift 2 ;;
    --minimise) minimise=1; shift ;;
    -h | --help) sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) targets+=("$1"); shift ;;
    esac
done
((${#targets[@]})) || targets=(read_number format_fixed batch_csv line_json line_table landxml)

flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS="$flags" -DOBL_BUILD_FUZZ=ON -DOBL_BUILD_GUI=OFF -DOBL_BUILD_TESTS=OFF \
    -DOBL_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "${JOBS:-2}" --target "${targets[@]/#/fuzz_}"

# Rebuilds `corpus` as the smallest set with the coverage of it and `found`, seeds kept.
minimise_corpus() {
    local fuzzer=$1 corpus=$2 found=$3 fresh="$build/fresh"
    rm -rf "$fresh" && mkdir -p "$fresh"
    "$fuzzer" -merge=1 "$fresh" "$corpus" "$found" 2>/dev/null
    find "$corpus" -maxdepth 1 -type f ! -name 'seed-*' -delete
    cp -n "$fresh"/* "$corpus"/ 2>/dev/null || true
}

failed=()
for name in "${targets[@]}"; do
    fuzzer="$build/fuzz/fuzz_$name"
    corpus="$root/fuzz/corpus/$name"
    found="$build/found/$name" # inputs of this run, before merging
    rm -rf "$found" && mkdir -p "$found"
    dict=()
    [[ -f "$root/fuzz/$name.dict" ]] && dict=(-dict="$root/fuzz/$name.dict")
    echo "== $name: ${seconds} s"
    if ! "$fuzzer" "${dict[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$build/$name-" -print_final_stats=1 "$found" "$corpus" \
        2>"$build/$name.log"; then
        failed+=("$name")
        grep -E 'ERROR|property broken|Test unit written' "$build/$name.log" || tail -20 "$build/$name.log"
    fi
    grep -E '^stat::number_of_executed_units|^#[0-9]+ *DONE' "$build/$name.log" || true
    if ((minimise)); then
        minimise_corpus "$fuzzer" "$corpus" "$found"
    else
        "$fuzzer" -merge=1 "$corpus" "$found" 2>/dev/null
    fi
    echo "   corpus: $(find "$corpus" -type f | wc -l) files"
done

if ((${#failed[@]})); then
    echo "failed: ${failed[*]}; logs in $build/<target>.log, reproducers in $build/<target>-crash-*" >&2
    echo "rerun one: $build/fuzz/fuzz_<target> <reproducer>" >&2
    exit 1
fi
