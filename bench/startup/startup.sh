#!/usr/bin/env bash
# Usage: bench/startup/startup.sh [BUILD_DIR]     (default build/release)
# Environment: RUNS (default 7), IDLE_SECONDS (default 20)
#
# Starts Plumo and the bare Qt program (bench_bare) alternately under Xvfb, RUNS times
# each after one unmeasured warm-up run, and prints the medians of: the time from start
# to the first mapped window, RSS and PSS two seconds after that, and the CPU time used
# over IDLE_SECONDS of idling; then the ratios Plumo/bare.
# Then the same on Wayland (first frame, RSS, PSS) under a headless weston, where Qt
# draws the window frames, and, when sway is installed, under a headless sway, where the
# compositor draws them; both render in software. Last, Plumo's RSS on Wayland against X11. Plumo runs from a temporary
# program folder holding copies of Plumo, libTrelk.so, libTrelkPrint.so, the read-me
# documents, Money.ini and Tessel.ini (taken from BUILD_DIR/bin, or sample ones when bin/
# has none).
# A third program, bench_bare with an empty one-second timer (BARE_TIMER=1), gives the idle
# CPU floor of any program that wakes once a second.
set -euo pipefail
cd "$(dirname "$0")/../.."
# shellcheck source=scripts/xvfb.sh
source scripts/xvfb.sh
# shellcheck source=bench/startup/common.sh
source bench/startup/common.sh
build=${1:-build/release}
runs=${RUNS:-7}
idle=${IDLE_SECONDS:-20}

for tool in Xvfb ninja weston; do
    command -v "$tool" >/dev/null || { echo "startup.sh needs $tool" >&2; exit 2; }
done
build_targets "$build" bench_bare startup_probe Plumo Trelk

work=$(mktemp -d)
sway_runtime=$(mktemp -d)
xvfb_pid=
weston_pid=
sway_pid=
cleanup() {
    stop_process "$xvfb_pid"
    stop_process "$weston_pid"
    stop_process "$sway_pid"
    rm -rf "$work" "$sway_runtime"
}
trap cleanup EXIT

folder=$work/program
make_program_folder "$bin" "$folder"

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

# Wayland: a compositor of its own for each, software rendering, no idle measurement.
wayland_socket() { # RUNTIME_DIR: waits for the compositor's socket and prints its name
    local _ socket
    for _ in $(seq 300); do
        for socket in "$1"/wayland-*; do
            [ -S "$socket" ] && { echo "${socket##*/}"; return 0; }
        done
        sleep 0.1
    done
    return 1
}
mkdir -m 700 "$work/weston"
XDG_RUNTIME_DIR=$work/weston weston --backend=headless-backend.so --use-pixman --idle-time=0 \
    --socket=wayland-bench >"$work/weston.log" 2>&1 &
weston_pid=$!
weston_socket=$(wayland_socket "$work/weston") || { echo "weston did not start:" >&2; cat "$work/weston.log" >&2; exit 1; }
compositors=(weston)
if command -v sway >/dev/null; then
    # sway refuses to run as root; as root it runs as nobody, in a folder nobody can reach.
    printf 'xwayland disable\n' >"$sway_runtime/config"
    run_as=()
    if [ "$(id -u)" -eq 0 ]; then
        chown -R nobody "$sway_runtime"
        run_as=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    fi
    env XDG_RUNTIME_DIR="$sway_runtime" HOME="$sway_runtime" WLR_BACKENDS=headless WLR_RENDERER=pixman \
        WLR_LIBINPUT_NO_DEVICES=1 "${run_as[@]}" sway -c "$sway_runtime/config" >"$work/sway.log" 2>&1 &
    sway_pid=$!
    if sway_socket=$(wayland_socket "$sway_runtime"); then
        compositors+=(sway)
    else
        echo "sway did not start; measuring under weston only" >&2
    fi
fi
wayland_probe() { # COMPOSITOR NAME PROGRAM
    local runtime=$work/weston socket=$weston_socket
    [ "$1" = sway ] && { runtime=$sway_runtime; socket=$sway_socket; }
    env XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland LC_ALL=C.UTF-8 \
        "$bin/startup_probe" --wayland 0 "$3" >>"$work/$1-$2" 2>>"$work/errors" ||
        { echo "$1 $2 failed:" >&2; cat "$work/errors" >&2; exit 1; }
}
for compositor in "${compositors[@]}"; do
    for name in "${programs[@]}"; do # warm-up
        wayland_probe "$compositor" warmup "$(program_path "$name")"
    done
    for run in $(seq "$runs"); do
        for name in "${programs[@]}"; do
            wayland_probe "$compositor" "$name" "$(program_path "$name")"
        done
    done
    printf '  %s: %d runs each done\n' "$compositor" "$runs"
done

median() { # NAME FIELD
    sed -n "s/.*\b$2=\([0-9.]*\).*/\1/p" "$work/$1" | sort -g |
        awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
row() { # LABEL FIELD DIVISOR FORMAT [PREFIX]
    local bare plumo
    bare=$(median "${5:-}bare" "$2")
    plumo=$(median "${5:-}plumo" "$2")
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

for compositor in "${compositors[@]}"; do
    echo
    case $compositor in
        weston) echo "Wayland, headless weston (Qt draws the window frames):" ;;
        sway) echo "Wayland, headless sway (the compositor draws the window frames):" ;;
    esac
    printf '%-26s %10s %10s   %s\n' "median of $runs runs" Plumo bare Plumo/bare
    row "first frame (ms)" map_ms 1 "%10.1f" "$compositor-"
    row "RSS after 2 s (MiB)" rss_kb 1024 "%10.1f" "$compositor-"
    row "PSS after 2 s (MiB)" pss_kb 1024 "%10.1f" "$compositor-"
done
echo
x11_rss=$(median plumo rss_kb)
for compositor in "${compositors[@]}"; do
    awk -v c="$compositor" -v w="$(median "$compositor-plumo" rss_kb)" -v x="$x11_rss" \
        'BEGIN { printf "Plumo RSS, Wayland (%s) / X11: %.2f\n", c, w / x }'
done
