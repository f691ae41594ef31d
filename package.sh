#!/usr/bin/env bash
# Builds the Debian package of Plumo: a Release build into build/package, then CPack.
#   ./package.sh        ->  build/package/plumo_<version>_<arch>.deb
# Install it with: sudo apt install ./build/package/plumo_<version>_<arch>.deb
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
ensure_packages package

# CPack gives the members of the .deb archive the modes of the files it writes for them,
# which follow the umask: a fixed one keeps the package the same from any shell.
umask 022
build=build/package
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPLUMO_TESTS=OFF -DPLUMO_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)"
(cd "$build" && cpack -G DEB)
