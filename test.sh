#!/usr/bin/env bash
# Builds and runs every test: Debug with AddressSanitizer and UndefinedBehaviorSanitizer
# under ctest, a Release build, and a bounded run of each fuzz target.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
ensure_packages test

jobs=$(nproc)
fuzz_seconds=${PLUMO_FUZZ_SECONDS:-45}
started=$(date +%s)

echo "== Debug build with sanitizers"
cmake -S . -B build/debug -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPLUMO_SANITIZE=ON -DPLUMO_BENCH=OFF >/dev/null
cmake --build build/debug -j"$jobs"

echo "== Tests"
export ASAN_OPTIONS=detect_leaks=1
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest_log=build/debug/ctest.log
set +e
(cd build/debug && ctest --output-on-failure -j"$jobs") 2>&1 | tee "$ctest_log"
ctest_status=${PIPESTATUS[0]}
set -e
[ "$ctest_status" -eq 0 ] || { echo "ctest failed"; exit "$ctest_status"; }

echo "== Release build"
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j"$jobs"

echo "== Debian package"
# Built from the Release build, checked with lintian, run from the extracted tree.
package_log=build/release/ctest-package.log
set +e
(cd build/release && ctest -L package --output-on-failure) 2>&1 | tee "$package_log"
package_status=${PIPESTATUS[0]}
set -e
[ "$package_status" -eq 0 ] || { echo "package test failed"; exit "$package_status"; }

echo "== clang-tidy"
scripts/clang-tidy.sh build/debug

echo "== Fuzz targets (${fuzz_seconds}s each)"
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DPLUMO_FUZZ=ON -DPLUMO_TESTS=OFF -DPLUMO_BENCH=OFF >/dev/null
cmake --build build/fuzz -j"$jobs"
for fuzzer in build/fuzz/bin/fuzz_*; do
    [ -x "$fuzzer" ] || continue
    name=${fuzzer##*/fuzz_}
    work=build/fuzz/corpus/$name
    mkdir -p "$work"
    # fuzz/<name>/options adds libFuzzer flags of that target; a later flag wins.
    options=()
    [ -f "fuzz/$name/options" ] && read -r -a options < "fuzz/$name/options"
    echo "-- $name ${options[*]}"
    "$fuzzer" -max_total_time="$fuzz_seconds" -timeout=2 -rss_limit_mb=2048 -print_final_stats=1 \
        "${options[@]}" "$work" "fuzz/$name/corpus" 2>&1 | tail -n 12
done

echo "== Done in $(( $(date +%s) - started ))s"
grep -E "tests passed|tests failed" "$package_log" | tail -n 1
grep -E "tests passed|tests failed" "$ctest_log" | tail -n 1
