#!/usr/bin/env bash
# Builds Plumo and the command-line tools trelk-eval, trelk-ini and trelk-rates (Release, into
# build/run/bin) and starts Plumo. Without a display, it starts Plumo on a virtual
# one (Xvfb), saves a screenshot of the window and says where it is.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
ensure_packages run

build=build/run
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPLUMO_TESTS=OFF -DPLUMO_BENCH=OFF >/dev/null
cmake --build "$build" --target Plumo trelk-eval trelk-ini trelk-rates
sh scripts/seed-tessel.sh "$build/bin"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$build/bin/Plumo"
fi

screenshot="$PWD/$build/plumo-screenshot.png"
echo "There is no display (DISPLAY is not set), so Plumo cannot open its window here."
echo "Starting it on a virtual display (Xvfb) to take a screenshot instead."
source scripts/xvfb.sh
work=$(mktemp -d)
xvfb_pid=""
plumo=""
cleanup() {
    stop_process "$plumo"
    stop_process "$xvfb_pid"
    rm -rf "$work"
}
trap cleanup EXIT
start_xvfb "$work"

DISPLAY=$display "$build/bin/Plumo" &
plumo=$!
window=$(DISPLAY=$display timeout 30 xdotool search --sync --onlyvisible --all --pid "$plumo" \
    --class Plumo | head -n 1) || true
if [ -z "$window" ]; then
    echo "Plumo did not open its window on the virtual display." >&2
    exit 1
fi
sleep 1 # let the first language tick set the caption and the panels paint
DISPLAY=$display import -window "$window" "$screenshot"
echo "Screenshot of the Plumo window saved to: $screenshot"
