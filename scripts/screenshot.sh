#!/usr/bin/env bash
# Takes the README's pictures headless (Qt's offscreen platform, Polish decimal comma):
#   docs/main-window.png  the main window with the start case
#   docs/report-page.png  the first page of that case's printed report (PDF rendered by pdftoppm)
#   docs/line-window.png  the line program's window with the example line K1
#   docs/line-report-page.png  the first page of that line's report
# Usage: scripts/screenshot.sh [build-dir]   (default build/dev)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/dev}

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" --target obliczenia_shots kanal_shots

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$root/docs"
QT_QPA_PLATFORM=offscreen LC_ALL=pl_PL.UTF-8 \
    "$build/packaging/obliczenia_shots" "$root/docs/main-window.png" "$tmp/report.pdf"
pdftoppm -png -r 72 -f 1 -l 1 -singlefile "$tmp/report.pdf" "$root/docs/report-page"
QT_QPA_PLATFORM=offscreen LC_ALL=pl_PL.UTF-8 \
    "$build/packaging/kanal_shots" "$root/examples/line-k1.json" "$root/docs/line-window.png" \
    "$tmp/line-report.pdf"
pdftoppm -png -r 72 -f 1 -l 1 -singlefile "$tmp/line-report.pdf" "$root/docs/line-report-page"
echo "Wrote docs/main-window.png, docs/report-page.png, docs/line-window.png and" \
    "docs/line-report-page.png"
