# shellcheck shell=bash
# Helpers for the scripts that run programs on a virtual display.
#
# start_xvfb WORK_DIR [SIZE]: starts an Xvfb server of its own and sets `display` (for
# DISPLAY) and `xvfb_pid`. Xvfb picks a free display number itself and reports it once it
# listens on every socket of that number, so it never shares a display with another server.
start_xvfb() {
    local work=$1 size=${2:-1024x768x24}
    : >"$work/xvfb-display"
    Xvfb -displayfd 3 -screen 0 "$size" -nolisten tcp 3>"$work/xvfb-display" \
        >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    local _
    for _ in $(seq 300); do
        [ -s "$work/xvfb-display" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    if ! [ -s "$work/xvfb-display" ] || ! kill -0 "$xvfb_pid" 2>/dev/null; then
        echo "Xvfb did not start:" >&2
        cat "$work/xvfb.log" >&2
        return 1
    fi
    display=:$(head -n 1 "$work/xvfb-display")
}

# stop_process PID: ends a background job of this shell, if PID is set. A job ended by the
# signal makes `wait` fail; that must not stop a clean-up under `set -e`.
stop_process() {
    [ -n "$1" ] || return 0
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}
