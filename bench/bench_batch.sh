#!/bin/sh
# obliczenia-batch end to end as a user runs it, on 100,000 and 1,000,000 generated rows: rows
# per second of elapsed time and of CPU time (the two differ on a busy machine) and the peak
# memory (max RSS); equal peaks show that memory does not grow with the file.
# Usage: bench/bench_batch.sh [build directory, default build/dev]
set -eu
build=${1:-build/dev}
tool="$build/src/batch/obliczenia-batch"
data="$build/bench"
for rows in 100000 1000000; do
    file="$data/batch-$rows.csv"
    [ -f "$file" ] || "$data/bench_batch" --generate "$rows" "$file"
    start=$(date +%s%N)
    /usr/bin/time -f '%M %U %S' -o "$data/batch-time.txt" "$tool" "$file" >/dev/null
    end=$(date +%s%N)
    read -r kib user sys <"$data/batch-time.txt"
    awk -v rows="$rows" -v ns="$((end - start))" -v kib="$kib" -v cpu="$user + $sys" 'BEGIN {
        split(cpu, t, " + "); c = t[1] + t[2]; s = ns / 1e9
        printf "%8d rows: %6.3f s elapsed, %9.0f rows/s; %6.3f s CPU, %9.0f rows/s; peak memory %d KiB\n",
               rows, s, rows / s, c, rows / c, kib }'
done
