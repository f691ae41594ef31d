#!/usr/bin/env bash
# Usage: install_test.sh BUILD_DIR SOURCE_DIR
# Installs the build into a temporary home, checks the installed layout, reinstalls over
# edited settings files and uninstalls. Exits 77 (skipped) when the build's install
# folders are absolute, as the install would then leave the temporary home.
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
check_file() { [ -f "$1" ] || fail "missing $1"; }

for var in PLUMO_INSTALL_PROGRAM_DIR PLUMO_INSTALL_BIN_DIR PLUMO_INSTALL_DATA_DIR; do
    value=$(sed -n "s/^$var:[A-Z]*=//p" "$build/CMakeCache.txt")
    case $value in
        /*) echo "SKIP: $var is absolute ($value)"; exit 77 ;;
    esac
done

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
prefix=$home/.local
folder=$prefix/lib/plumo

install() {
    env -i PATH="$PATH" HOME="$home" LANG="$1" "${CMAKE_COMMAND:-cmake}" --install "$build" --prefix "$prefix" \
        >"$home/install.log" 2>&1 || { cat "$home/install.log"; fail "install failed"; exit 1; }
}

echo "-- first install (German locale)"
install de_DE.UTF-8
check_file "$folder/libTrelk.so"
check_file "$folder/Plumo"
[ -x "$folder/Plumo" ] || fail "Plumo is not executable"
for pdf in Sorvane.pdf SorvaneEn.pdf SorvaneJa.pdf; do
    if [ -f "$build/bin/$pdf" ]; then
        cmp -s "$build/bin/$pdf" "$folder/$pdf" || fail "$pdf not installed as built"
    fi
done
check_file "$prefix/share/icons/hicolor/scalable/apps/plumo.svg"
check_file "$prefix/share/icons/hicolor/128x128/apps/plumo.png"
[ "$(printf '[Langue]\nValue=C\n')" = "$(cat "$folder/Tessel.ini")" ] ||
    fail "Tessel.ini does not hold the German letter: $(cat "$folder/Tessel.ini")"
[ ! -e "$folder/Money.ini" ] || fail "the install wrote a Money.ini"

desktop=$prefix/share/applications/plumo.desktop
check_file "$desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"
grep -qx "Exec=\"$folder/Plumo\"" "$desktop" || fail "desktop entry does not start $folder/Plumo"
grep -qx "Icon=plumo" "$desktop" || fail "desktop entry names another icon"

launcher=$prefix/bin/plumo
[ -x "$launcher" ] || fail "launcher $launcher missing or not executable"
# The launcher must exec the installed program with the caller's arguments.
sed "s|^exec '$folder/Plumo'|exec echo ran|" "$launcher" >"$home/launcher-probe"
[ "$(sh "$home/launcher-probe" a 'b c')" = "ran a b c" ] ||
    fail "launcher does not run $folder/Plumo: $(cat "$launcher")"

for binary in "$folder/Plumo" "$folder/libTrelk.so"; do
    [ -f "$binary" ] || continue
    if readelf -d "$binary" | grep -E 'RPATH|RUNPATH' | grep -qF "$build"; then
        fail "$binary keeps an RPATH into the build tree"
    fi
done

echo "-- reinstall over edited settings (French locale)"
printf '[Langue]\nValue=G\n' >"$folder/Tessel.ini"
printf '[Money]\nDollarsUS=1,0842\nYen=157,3\n' >"$folder/Money.ini"
cp "$folder/Tessel.ini" "$folder/Money.ini" "$home/"
install fr_FR.UTF-8
cmp -s "$home/Tessel.ini" "$folder/Tessel.ini" || fail "reinstall changed Tessel.ini"
cmp -s "$home/Money.ini" "$folder/Money.ini" || fail "reinstall changed Money.ini"

echo "-- uninstall"
mapfile -t installed <"$folder/install-manifest.txt"
[ ${#installed[@]} -ge 5 ] || fail "install-manifest.txt lists too few files"
"$source/scripts/uninstall.sh" "$folder" >"$home/uninstall.log" 2>&1 ||
    { cat "$home/uninstall.log"; fail "uninstall failed"; }
for file in "${installed[@]}"; do
    [ ! -e "$file" ] || fail "uninstall left $file"
done
[ ! -e "$folder/install-manifest.txt" ] || fail "uninstall left the manifest"
cmp -s "$home/Tessel.ini" "$folder/Tessel.ini" || fail "uninstall touched Tessel.ini"
cmp -s "$home/Money.ini" "$folder/Money.ini" || fail "uninstall touched Money.ini"
grep -qF "$folder" "$home/uninstall.log" || fail "uninstall does not say where the settings are"
if "$source/scripts/uninstall.sh" "$folder" >/dev/null 2>&1; then
    fail "a second uninstall reports success"
fi

echo "-- uninstall of a folder without settings removes the folder"
install C
rm "$folder/Tessel.ini" "$folder/Money.ini"
"$source/scripts/uninstall.sh" "$folder" >/dev/null
[ ! -e "$folder" ] || fail "uninstall left an empty program folder"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "install, reinstall and uninstall checks passed"
