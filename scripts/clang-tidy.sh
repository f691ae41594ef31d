#!/usr/bin/env bash
# Usage: scripts/clang-tidy.sh [BUILD_DIR]     (default build/debug; needs it built)
# Runs clang-tidy with the repository's .clang-tidy over the project's own .cpp files in
# BUILD_DIR's compile_commands.json (nothing under build/, no generated code) and the
# project headers they include, two files at a time. Fails on any warning.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/debug}
export PLUMO_TIDY=${CLANG_TIDY:-clang-tidy}
db=$build/compile_commands.json
[ -f "$db" ] || { echo "clang-tidy.sh: no $db; configure and build $build first" >&2; exit 2; }
command -v "$PLUMO_TIDY" >/dev/null || { echo "clang-tidy.sh: $PLUMO_TIDY is missing" >&2; exit 2; }

root=$(printf '%s' "$PWD" | sed 's/[][\.^$*+?(){}|]/\\&/g')
own="^$root/(engine|storage|common|widgets|calculator|converter|settings|rates|option|trelk|host|tools|tests|bench|fuzz)/"
mapfile -t files < <(sed -n 's/^ *"file": "\(.*\)",\{0,1\}$/\1/p' "$db" | grep -E "$own.*\\.cpp\$" | sort -u)
[ ${#files[@]} -gt 0 ] || { echo "clang-tidy.sh: no project sources in $db" >&2; exit 2; }

export PLUMO_TIDY_BUILD=$build PLUMO_TIDY_HEADERS="$own.*\\.h\$"
PLUMO_TIDY_LOGS=$(mktemp -d)
export PLUMO_TIDY_LOGS
trap 'rm -rf "$PLUMO_TIDY_LOGS"' EXIT
started=$(date +%s)
status=0
# The inner script expands its variables itself, in each of xargs' shells.
# shellcheck disable=SC2016
printf '%s\n' "${files[@]}" | xargs -d '\n' -n 1 -P "${PLUMO_TIDY_JOBS:-2}" bash -c '
    log=$PLUMO_TIDY_LOGS/$(printf %s "$1" | tr / _).log
    "$PLUMO_TIDY" -p "$PLUMO_TIDY_BUILD" --quiet --header-filter="$PLUMO_TIDY_HEADERS" "$1" >"$log" 2>&1 ||
        { grep -v -E "^[0-9]+ warnings? generated\.\$" "$log"; exit 1; }' _ || status=$?
seconds=$(( $(date +%s) - started ))
if [ "$status" -ne 0 ]; then
    echo "clang-tidy: warnings in the files above (${#files[@]} files, ${seconds}s)"
    exit 1
fi
echo "clang-tidy: ${#files[@]} files clean (${seconds}s)"
