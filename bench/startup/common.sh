# shellcheck shell=bash
# Sourced by the start-up benchmarks.
#
# build_targets BUILD_DIR TARGET...: configures a Release build in BUILD_DIR when it has
# none, builds the targets, and sets `bin` to the build's bin folder.
build_targets() {
    local build=$1 target
    shift
    if [ ! -f "$build/build.ninja" ]; then
        cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    fi
    ninja -C "$build" build.ninja >/dev/null # regenerates when CMake files changed
    for target in "$@"; do
        ninja -C "$build" -t query "$target" >/dev/null 2>&1 ||
            { echo "$build has no target $target (PLUMO_BENCH off, or no X11 headers?)" >&2; exit 2; }
    done
    cmake --build "$build" --target "$@" >/dev/null
    bin=$(cd "$build/bin" && pwd)
}
#
# make_program_folder BIN FOLDER: a program folder of Plumo's own in FOLDER, holding copies
# of Plumo, libTrelk.so, libTrelkPrint.so, the read-me documents, Money.ini and Tessel.ini
# (taken from BIN, or sample ones when BIN has none).
make_program_folder() {
    local bin=$1 folder=$2 file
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
    return 0
}
