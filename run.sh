#!/usr/bin/env bash
# Builds Plumo (Release) and starts it. Without a display, it starts Plumo on a virtual
# one (Xvfb), saves a screenshot of the window and says where it is.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
ensure_packages run

build=build/run
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPLUMO_TESTS=OFF -DPLUMO_BENCH=OFF >/dev/null
cmake --build "$build" --target Plumo
sh scripts/seed-tessel.sh "$build/bin"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$build/bin/Plumo"
fi

screenshot="$PWD/$build/plumo-screenshot.png"
echo "There is no display (DISPLAY is not set), so Plumo cannot open its window here."
echo "Starting it on a virtual display (Xvfb) to take a screenshot instead."
display=""
for n in $(seq 90 199); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || { display=":$n"; break; }
done
[ -n "$display" ] || { echo "No free X display number found." >&2; exit 1; }

Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
plumo=""
cleanup() {
    if [ -n "$plumo" ]; then
        kill "$plumo" 2>/dev/null || true
        wait "$plumo" 2>/dev/null || true
    fi
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X${display#:}" ] && break
    sleep 0.1
done

DISPLAY=$display "$build/bin/Plumo" &
plumo=$!
window=$(DISPLAY=$display timeout 30 xdotool search --sync --onlyvisible --class Plumo | head -n 1) || true
if [ -z "$window" ]; then
    echo "Plumo did not open its window on the virtual display." >&2
    exit 1
fi
sleep 1 # let the first language tick set the caption and the panels paint
DISPLAY=$display import -window "$window" "$screenshot"
echo "Screenshot of the Plumo window saved to: $screenshot"
