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

for var in PLUMO_INSTALL_PROGRAM_DIR PLUMO_INSTALL_BIN_DIR PLUMO_INSTALL_DATA_DIR PLUMO_INSTALL_MAN_DIR; do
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
check_file "$folder/libTrelkPrint.so"
check_file "$folder/libTrelkRatesNet.so"
check_file "$folder/Plumo"
[ -x "$folder/Plumo" ] || fail "Plumo is not executable"
for pdf in Sorvane.pdf SorvaneEn.pdf SorvaneJa.pdf; do
    if [ -f "$build/bin/$pdf" ]; then
        cmp -s "$build/bin/$pdf" "$folder/$pdf" || fail "$pdf not installed as built"
    fi
done

# One id names the desktop entry, the AppStream component and the icon.
metainfo=$(find "$prefix/share/metainfo" -name '*.metainfo.xml' 2>/dev/null | head -n 1)
[ -n "$metainfo" ] || fail "no AppStream metadata under $prefix/share/metainfo"
id=$(basename "${metainfo:-none}" .metainfo.xml)
grep -qF "<id>$id</id>" "$metainfo" || fail "$metainfo is not the component $id"
grep -qF "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "$metainfo does not launch $id.desktop"
appstreamcli validate --no-net "$metainfo" >"$home/appstream.log" 2>&1 ||
    { cat "$home/appstream.log"; fail "appstreamcli rejects $metainfo"; }
# The tree check also finds the desktop entry and the icons that the metadata names.
appstreamcli validate-tree --no-net "$prefix" >"$home/appstream.log" 2>&1 ||
    { cat "$home/appstream.log"; fail "appstreamcli rejects the installed tree $prefix"; }
check_file "$prefix/share/icons/hicolor/scalable/apps/$id.svg"
for size in 48 64 128 256; do
    png=$prefix/share/icons/hicolor/${size}x$size/apps/$id.png
    check_file "$png"
    [ "$(identify -format '%wx%h' "$png" 2>/dev/null)" = "${size}x$size" ] ||
        fail "$png is not $size pixels square"
done
[ "$(printf '[Langue]\nValue=C\n')" = "$(cat "$folder/Tessel.ini")" ] ||
    fail "Tessel.ini does not hold the German letter: $(cat "$folder/Tessel.ini")"
[ ! -e "$folder/Money.ini" ] || fail "the install wrote a Money.ini"

desktop=$prefix/share/applications/$id.desktop
check_file "$desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"
grep -qx "Exec=\"$folder/Plumo\"" "$desktop" || fail "desktop entry does not start $folder/Plumo"
grep -qx "Icon=$id" "$desktop" || fail "desktop entry names another icon than $id"

for tool in trelk-eval trelk-ini trelk-rates; do
    [ -x "$prefix/bin/$tool" ] || { fail "$tool is not installed in $prefix/bin"; continue; }
    "$prefix/bin/$tool" --help >"$home/help.log" 2>&1 ||
        fail "$tool --help exits $?: $(cat "$home/help.log")"
    page=$prefix/share/man/man1/$tool.1.gz
    check_file "$page"
    # man reports roff mistakes only as warnings, on standard error.
    if ! MANWIDTH=80 man --warnings -l "$page" >"$home/man.txt" 2>"$home/man.log" ||
        [ -s "$home/man.log" ]; then
        fail "man cannot render $page: $(cat "$home/man.log")"
    fi
    grep -q "EXIT STATUS" "$home/man.txt" || fail "$page has no exit statuses"
done
[ "$(printf '2+3*4\n' | "$prefix/bin/trelk-eval" --decimal .)" = 14 ] ||
    fail "the installed trelk-eval does not evaluate"
# Nothing listens on port 1: the download fails only once the module in the program folder
# has been found and loaded.
"$prefix/bin/trelk-rates" --download --url http://127.0.0.1:1/eurofxref-daily.xml 2>"$home/rates.log" &&
    fail "the installed trelk-rates downloaded from a port where nothing listens"
grep -qF 'could not be downloaded from http://127.0.0.1:1/' "$home/rates.log" ||
    fail "the installed trelk-rates does not reach its download module: $(cat "$home/rates.log")"

launcher=$prefix/bin/plumo
[ -x "$launcher" ] || fail "launcher $launcher missing or not executable"
# The launcher must exec the installed program with the caller's arguments.
sed "s|^exec '$folder/Plumo'|exec echo ran|" "$launcher" >"$home/launcher-probe"
[ "$(sh "$home/launcher-probe" a 'b c')" = "ran a b c" ] ||
    fail "launcher does not run $folder/Plumo: $(cat "$launcher")"

for binary in "$folder/Plumo" "$folder/libTrelk.so" "$folder/libTrelkPrint.so" \
    "$folder/libTrelkRatesNet.so"; do
    [ -f "$binary" ] || continue
    if readelf -d "$binary" | grep -E 'RPATH|RUNPATH' | grep -qF "$build"; then
        fail "$binary keeps an RPATH into the build tree"
    fi
done
# Qt Print Support is loaded with libTrelkPrint.so on the first print, and QtNetwork with
# libTrelkRatesNet.so on the first download, never at start.
for binary in "$folder/Plumo" "$folder/libTrelk.so"; do
    [ -f "$binary" ] || continue
    if readelf -d "$binary" | grep NEEDED | grep -qF PrintSupport; then
        fail "$binary needs Qt Print Support at start"
    fi
    if readelf -d "$binary" | grep NEEDED | grep -qF Qt6Network; then
        fail "$binary needs QtNetwork at start"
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

echo "-- staged install (DESTDIR), as packagers run it"
# A prefix that exists nowhere on this machine: after the install it must still not exist,
# and everything must be below the staging root, once, under that prefix.
stage=$home/stage
final=/nonexistent-plumo-$$/usr
env -i PATH="$PATH" HOME="$home" LANG=C DESTDIR="$stage" "${CMAKE_COMMAND:-cmake}" --install "$build" \
    --prefix "$final" >"$home/install.log" 2>&1 || { cat "$home/install.log"; fail "staged install failed"; }
[ ! -e "${final%/usr}" ] || { fail "the staged install wrote to $final"; rm -rf "${final%/usr}"; }
manifest=$stage$final/lib/plumo/install-manifest.txt
check_file "$manifest"
(cd "$stage" && find . -type f -o -type l) | sed 's|^\.||' | sort >"$home/staged.txt"
grep -v -x -e "$final/lib/plumo/install-manifest.txt" -e "$final/lib/plumo/Tessel.ini" \
    "$home/staged.txt" >"$home/staged-installed.txt" || true
sort "$manifest" >"$home/manifest-sorted.txt"
[ -z "$(uniq -d "$home/manifest-sorted.txt")" ] ||
    fail "the manifest lists files twice: $(uniq -d "$home/manifest-sorted.txt")"
cmp -s "$home/staged-installed.txt" "$home/manifest-sorted.txt" ||
    fail "the staged files and the manifest differ: $(diff "$home/manifest-sorted.txt" "$home/staged-installed.txt")"
if grep -v "^$final/" "$home/staged.txt"; then
    fail "the staged install put files outside $final under the root (above)"
fi
for entry in "$final/bin/plumo" "$final/lib/plumo/Plumo" "$final/share/man/man1/plumo.1.gz"; do
    grep -qx "$entry" "$manifest" || fail "the manifest does not list $entry"
done
grep -qx "exec '$final/lib/plumo/Plumo' \"\$@\"" "$stage$final/bin/plumo" ||
    fail "the staged launcher does not start $final/lib/plumo/Plumo: $(cat "$stage$final/bin/plumo" 2>&1)"
grep -qx "Exec=\"$final/lib/plumo/Plumo\"" "$stage$final/share/applications/"*.desktop ||
    fail "the staged desktop entry does not start $final/lib/plumo/Plumo"
check_file "$stage$final/lib/plumo/Tessel.ini"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "install, reinstall and uninstall checks passed"
