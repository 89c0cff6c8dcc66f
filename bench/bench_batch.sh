#!/bin/sh
# obliczenia-batch end to end as a user runs it, on 100,000 and 1,000,000 generated rows: rows
# per second of elapsed time and of CPU time (the two differ on a busy machine) and the peak
# memory (max RSS); equal peaks show that memory does not grow with the file.
# Usage: bench/bench_batch.sh [build directory, default build/dev]. Needs GNU time (/usr/bin/time).
set -eu
build=${1:-build/dev}
tool="$build/src/batch/obliczenia-batch"
data="$build/bench"
if [ ! -x /usr/bin/time ]; then
    echo "bench_batch.sh: /usr/bin/time is missing (Debian package 'time')" >&2
    exit 1
fi
for rows in 100000 1000000; do
    file="$data/batch-$rows.csv"
    [ -f "$file" ] || "$data/bench_batch" --generate "$rows" "$file"
    start=$(date +%s%N)
    /usr/bin/time -f '%M %U %S' -o "$data/batch-time.txt" "$tool" "$file" >/dev/null
    end=$(date +%s%N)
    read -r kib user sys <"$data/batch-time.txt"
    awk -v rows="$rows" -v ns="$((end - start))" -v kib="$kib" -v user="$user" -v sys="$sys" 'BEGIN {
        s = ns / 1e9; c = user + sys
        printf "%8d rows: %6.3f s elapsed, %9.0f rows/s; %6.3f s CPU, %9.0f rows/s; peak memory %d KiB\n",
               rows, s, rows / s, c, rows / c, kib }'
done
