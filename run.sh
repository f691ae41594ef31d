#!/usr/bin/env bash
# Builds Plumo (Release) and starts it.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
ensure_packages run

cmake -S . -B build/run -G Ninja -DCMAKE_BUILD_TYPE=Release -DPLUMO_TESTS=OFF -DPLUMO_BENCH=OFF >/dev/null
cmake --build build/run --target trelk-eval
echo "trelk-eval: type an expression per line (Ctrl+D ends)."
exec build/run/bin/trelk-eval
