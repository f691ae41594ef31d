#!/usr/bin/env bash
# Usage: bench/startup/instructions.sh [BUILD_DIR]     (default build/release)
# Environment: KEEP=DIR keeps the callgrind outputs there (callgrind_annotate reads them).
#
# Counts the instructions Plumo and the bare Qt program (bench_bare) run from their start
# to their end, under callgrind, on a private Xvfb display with no window manager: each is
# started once, its window is closed the way a window manager closes it (WM_DELETE_WINDOW)
# two seconds after it first mapped, and the program ends. Plumo runs from a program folder
# of its own with a Tessel.ini and a Money.ini. Unlike times, the counts are the same on
# every run on one machine (to about 0.1 %), whatever else the machine is doing.
# The floor is the bare window with a focused text box (BARE_TEXT_BOX), as Plumo's first
# page has one: prints the counts and the ratio Plumo/floor; and, for comparison, the bare
# window without the text box and Plumo's ratio to it.
set -euo pipefail
cd "$(dirname "$0")/../.."
# shellcheck source=scripts/xvfb.sh
source scripts/xvfb.sh
# shellcheck source=bench/startup/common.sh
source bench/startup/common.sh
build=${1:-build/release}

for tool in Xvfb ninja valgrind; do
    command -v "$tool" >/dev/null || { echo "instructions.sh needs $tool" >&2; exit 2; }
done
build_targets "$build" bench_bare startup_probe Plumo Trelk

work=$(mktemp -d)
xvfb_pid=
cleanup() {
    stop_process "$xvfb_pid"
    rm -rf "$work"
}
trap cleanup EXIT

make_program_folder "$bin" "$work/program"
start_xvfb "$work" 1280x1024x24
mkdir -m 700 "$work/runtime"

# startup_probe runs the program with execv, which takes a path.
valgrind=$(command -v valgrind)
count() { # NAME PROGRAM [VAR=VALUE...]: one run under callgrind; prints its instruction count
    local name=$1 program=$2
    local out=$work/$name.callgrind
    shift 2
    env "$@" DISPLAY="$display" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime" \
        LC_ALL=C.UTF-8 "$bin/startup_probe" --close 0 "$valgrind" \
        --tool=callgrind --callgrind-out-file="$out" "$program" >"$work/$name.probe" \
        2>"$work/$name.errors" ||
        { echo "$name failed:" >&2; cat "$work/$name.probe" "$work/$name.errors" >&2; exit 1; }
    if [ -n "${KEEP:-}" ]; then
        mkdir -p "$KEEP"
        cp "$out" "$KEEP/"
    fi
    sed -n 's/^summary: *//p' "$out"
}

echo "Instructions from start to end, the window closed 2 s after it mapped (callgrind):"
boxed=$(count bare-text-box "$bin/bench_bare" BARE_TEXT_BOX=1)
bare=$(count bare "$bin/bench_bare")
plumo=$(count plumo "$work/program/Plumo")
awk -v p="$plumo" -v b="$bare" -v t="$boxed" 'BEGIN {
    printf "%-36s %14.0f\n%-36s %14.0f\n%-36s %14.3f\n",
        "Plumo", p, "bare with a focused text box", t, "Plumo/bare with a focused text box", p / t
    printf "%-36s %14.0f\n%-36s %14.3f\n",
        "bare without a text box", b, "Plumo/bare without a text box", p / b }'
