#!/bin/sh
# obliczenia-batch end to end as a user runs it, on 100,000 and 1,000,000 generated rows, all of
# them computed and with 8 % refused (reported on standard error, here into a file): rows per
# second of elapsed time and of CPU time (the two differ on a busy machine) and the peak memory
# (max RSS); equal peaks show that memory does not grow with the file.
# Then `--line` on line files of 10,000 to 1,000,000 manholes (bench_line's varied line): reading
# alone (bench_line --read; its peak is the whole process's) and the whole run, each as its own
# process, with the time per manhole (of CPU time for the whole run) and the peak memory. Equal
# times per manhole show that reading and checking stay linear.
# Usage: bench/bench_batch.sh [build directory, default build/dev]. Needs GNU time (/usr/bin/time).
# With BENCH_CORE=N every run is pinned to that core (taskset), so that a busy machine moves it
# to no other.
set -eu
build=${1:-build/dev}
pin=${BENCH_CORE:+taskset -c $BENCH_CORE}
tool="$build/src/batch/obliczenia-batch"
data="$build/bench"
if [ ! -x /usr/bin/time ]; then
    echo "bench_batch.sh: /usr/bin/time is missing (Debian package 'time')" >&2
    exit 1
fi
for rows in 100000 1000000; do
    for kind in "" -errors; do
        file="$data/batch-$rows$kind.csv"
        [ -f "$file" ] || "$data/bench_batch" --generate "$rows" "$file" ${kind:+--errors}
        start=$(date +%s%N)
        /usr/bin/time -q -f '%M %U %S' -o "$data/batch-time.txt" $pin "$tool" "$file" >/dev/null \
            2>"$data/batch-errors.txt" || true
        end=$(date +%s%N)
        read -r kib user sys <"$data/batch-time.txt"
        awk -v rows="$rows" -v ns="$((end - start))" -v kib="$kib" -v user="$user" -v sys="$sys" \
            -v refused="$(wc -l <"$data/batch-errors.txt")" 'BEGIN {
            s = ns / 1e9; c = user + sys
            printf "%8d rows: %6.3f s elapsed, %9.0f rows/s; %6.3f s CPU, %9.0f rows/s; peak memory %d KiB; %d refused\n",
                   rows, s, rows / s, c, rows / c, kib, refused }'
    done
done
printf '%18s | %-33s | %-40s\n' '' 'ReadLineJson' 'obliczenia-batch --line (elapsed, CPU)'
for manholes in 10000 30000 100000 1000000; do
    file="$data/line-$manholes.json"
    [ -f "$file" ] || "$data/bench_line" --generate "$manholes" "$file"
    read -r _ read_us <<EOT
$(/usr/bin/time -f '%M' -o "$data/line-read.txt" $pin "$data/bench_line" --read "$file")
EOT
    /usr/bin/time -q -f '%e %U %S %M' -o "$data/line-run.txt" $pin "$tool" --line "$file" \
        >/dev/null 2>&1 || true
    read -r read_kib <"$data/line-read.txt"
    read -r run_s run_user run_sys run_kib <"$data/line-run.txt"
    awk -v n="$manholes" -v ru="$read_us" -v rk="$read_kib" -v ws="$run_s" -v wk="$run_kib" \
        -v wc="$run_user" -v wy="$run_sys" 'BEGIN {
        c = wc + wy
        printf "%8d manholes: | %6.2f s %5.2f us each %6.0f MB | %6.2f s, %6.2f s CPU %5.2f us each %6.0f MB\n",
               n, ru * n / 1e6, ru, rk / 1024, ws, c, c / n * 1e6, wk / 1024 }'
done
