#!/bin/sh
# Runs a command on a private X server (Xvfb), with Qt's xcb platform, so that window tests see
# shortcuts, focus and geometry as a desktop has them. Exits 77 (ctest's skip code here) when no
# X server can be started.
set -u
skip=77
if ! command -v Xvfb >/dev/null 2>&1; then
    echo "SKIP: Xvfb is not installed (scripts/install-deps.sh installs it)"
    exit $skip
fi
work=$(mktemp -d) || exit $skip
# -displayfd lets the server pick a free display, so parallel runs never collide.
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$work/display" 2>"$work/log" &
server=$!
cleanup() {
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
tries=0
while [ ! -s "$work/display" ]; do
    if ! kill -0 "$server" 2>/dev/null || [ $tries -ge 100 ]; then
        echo "SKIP: Xvfb did not start:"
        cat "$work/log"
        exit $skip
    fi
    tries=$((tries + 1))
    sleep 0.1
done
DISPLAY=:$(cat "$work/display")
QT_QPA_PLATFORM=xcb
export DISPLAY QT_QPA_PLATFORM
"$@"
