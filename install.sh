#!/usr/bin/env bash
# Builds Plumo (Release) and installs it for the current user:
#   program folder  ~/.local/lib/plumo   (Plumo, libTrelk.so, libTrelkPrint.so, libTrelkRatesNet.so, read-me documents, settings)
#   launcher        ~/.local/bin/plumo, and the tools trelk-eval, trelk-ini and trelk-rates beside it
#   manual pages    ~/.local/share/man/man1/plumo.1, trelk-eval.1, trelk-ini.1 and trelk-rates.1
#   desktop entry   ~/.local/share/applications/, with the AppStream metadata and icons
# Reinstalling keeps Tessel.ini and Money.ini.
#
#   ./install.sh [--prefix DIR]               install (DIR defaults to ~/.local)
#   ./install.sh [--prefix DIR] --uninstall   remove all but the settings files
set -euo pipefail
cd "$(dirname "$0")"

prefix=$HOME/.local
uninstall=false
while [ $# -gt 0 ]; do
    case $1 in
        --prefix) [ $# -ge 2 ] || { echo "--prefix needs a folder" >&2; exit 2; }; prefix=$2; shift 2 ;;
        --prefix=*) prefix=${1#--prefix=}; shift ;;
        --uninstall) uninstall=true; shift ;;
        -h|--help) sed -n '2,11s/^# \{0,1\}//p' "$0"; exit 0 ;;
        *) echo "unknown option: $1 (try --help)" >&2; exit 2 ;;
    esac
done
case $prefix in /*) ;; *) prefix=$PWD/$prefix ;; esac

if $uninstall; then
    exec scripts/uninstall.sh "$prefix/lib/plumo"
fi

source scripts/deps.sh
ensure_packages build

data_dir=share
if [ "$prefix" = "$HOME/.local" ] && [[ ${XDG_DATA_HOME:-} == /* ]]; then
    data_dir=$XDG_DATA_HOME
fi

build=build/install
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPLUMO_TESTS=OFF -DPLUMO_BENCH=OFF \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DPLUMO_INSTALL_PROGRAM_DIR=lib/plumo \
    -DPLUMO_INSTALL_BIN_DIR=bin -DPLUMO_INSTALL_DATA_DIR="$data_dir" >/dev/null
cmake --build "$build" -j"$(nproc)"
cmake --install "$build" --strip

case ":$PATH:" in
    *":$prefix/bin:"*) echo "Start Plumo with: plumo (or from the desktop's menu)" ;;
    *) echo "Start Plumo with: $prefix/bin/plumo ($prefix/bin is not on your PATH)" ;;
esac
