#!/usr/bin/env bash
# Usage: bench/startup/startup.sh [BUILD_DIR]     (default build/release)
# Environment: RUNS (default 7), IDLE_SECONDS (default 20)
#
# Starts Plumo and the bare Qt program (bench_bare) alternately under Xvfb, RUNS times
# each after one unmeasured warm-up run, and prints the medians of: the time from start
# to the first mapped window, RSS and PSS two seconds after that, and the CPU time used
# over IDLE_SECONDS of idling; then the ratios Plumo/bare. Plumo runs from a temporary
# program folder holding copies of Plumo, libTrelk.so, libTrelkPrint.so, the read-me
# documents, Money.ini and Tessel.ini (taken from BUILD_DIR/bin, or sample ones when bin/
# has none).
# A third program, bench_bare with an empty one-second timer (BARE_TIMER=1), gives the idle
# CPU floor of any program that wakes once a second.
set -euo pipefail
cd "$(dirname "$0")/../.."
# shellcheck source=scripts/xvfb.sh
source scripts/xvfb.sh
build=${1:-build/release}
runs=${RUNS:-7}
idle=${IDLE_SECONDS:-20}

for tool in Xvfb ninja; do
    command -v "$tool" >/dev/null || { echo "startup.sh needs $tool" >&2; exit 2; }
done
if [ ! -f "$build/build.ninja" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
ninja -C "$build" build.ninja >/dev/null # regenerates when CMake files changed
has_target() { ninja -C "$build" -t query "$1" >/dev/null 2>&1; }
targets=(bench_bare startup_probe Plumo Trelk)
for target in "${targets[@]}"; do
    has_target "$target" || { echo "$build has no target $target (PLUMO_BENCH off, or no X11 headers?)" >&2; exit 2; }
done
cmake --build "$build" --target "${targets[@]}" >/dev/null
bin=$(cd "$build/bin" && pwd)

work=$(mktemp -d)
xvfb_pid=
cleanup() {
    stop_process "$xvfb_pid"
    rm -rf "$work"
}
trap cleanup EXIT

folder=$work/program
mkdir -p "$folder"
cp "$bin/Plumo" "$bin/libTrelk.so" "$folder/"
for file in libTrelkPrint.so Sorvane.pdf SorvaneEn.pdf SorvaneJa.pdf Money.ini Tessel.ini; do
    [ -f "$bin/$file" ] && cp "$bin/$file" "$folder/"
done
[ -f "$folder/Tessel.ini" ] || printf '[Langue]\nValue=B\n' >"$folder/Tessel.ini"
if [ ! -f "$folder/Money.ini" ]; then
    printf '[%s]\nDollarsUS=%s\nLivreEn=%s\nYen=%s\nDollarsCa=%s\nEuro=%s\n' \
        Money 1.08 0.85 157.3 1.47 1 DMoney 1 0.79 145.6 1.36 0.92 \
        YenMoney 0.0069 0.0054 1 0.0093 0.0064 >"$folder/Money.ini"
fi

# A display of its own, with no window manager: the first MapNotify is the program's.
start_xvfb "$work" 1280x1024x24

mkdir -m 700 "$work/runtime"
probe() { # NAME PROGRAM IDLE_SECONDS [VAR=VALUE...]: one run, its figures appended to $work/NAME
    local name=$1 program=$2 seconds=$3
    shift 3
    env DISPLAY="$display" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime" LC_ALL=C.UTF-8 \
        "$@" "$bin/startup_probe" "$seconds" "$program" >>"$work/$name" 2>>"$work/errors" ||
        { echo "$name failed:" >&2; cat "$work/errors" >&2; exit 1; }
}
programs=(bare plumo)
program_path() { if [ "$1" = plumo ]; then echo "$folder/Plumo"; else echo "$bin/bench_bare"; fi; }

echo "Start-up benchmark: Plumo and bench_bare, $runs runs each, alternating, idle ${idle}s"
for name in "${programs[@]}"; do # warm-up: disk cache, fontconfig cache
    probe warmup "$(program_path "$name")" 0
done
for run in $(seq "$runs"); do
    for name in "${programs[@]}"; do
        probe "$name" "$(program_path "$name")" "$idle"
    done
    # The floor for any program that wakes once a second: the bare one with an empty timer.
    probe timer "$bin/bench_bare" "$idle" BARE_TIMER=1
    printf '  run %d of %d done\n' "$run" "$runs"
done

median() { # NAME FIELD
    sed -n "s/.*\b$2=\([0-9.]*\).*/\1/p" "$work/$1" | sort -g |
        awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
row() { # LABEL FIELD DIVISOR FORMAT
    local bare plumo
    bare=$(median bare "$2")
    plumo=$(median plumo "$2")
    awk -v l="$1" -v p="$plumo" -v b="$bare" -v d="$3" -v f="$4" 'BEGIN {
        printf "%-26s " f " " f "   %s\n", l, p / d, b / d, (b > 0 ? sprintf("%.2f", p / b) : "-") }'
}
echo
printf '%-26s %10s %10s   %s\n' "median of $runs runs" Plumo bare Plumo/bare
row "first window (ms)" map_ms 1 "%10.1f"
row "RSS after 2 s (MiB)" rss_kb 1024 "%10.1f"
row "PSS after 2 s (MiB)" pss_kb 1024 "%10.1f"
row "CPU over ${idle} s idle (ms)" cpu_ms 1 "%10.2f"
awk -v t="$(median timer cpu_ms)" -v s="$idle" \
    'BEGIN { printf "%-26s %10s %10.2f   (bare with an empty one-second timer)\n", "CPU over " s " s idle (ms)", "", t }'
