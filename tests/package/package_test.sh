#!/usr/bin/env bash
# Usage: package_test.sh BUILD_DIR SOURCE_DIR
# Builds the Debian package from a built Release tree into a temporary folder with CPack,
# runs lintian on it, checks its control fields and contents, checks that it is reproducible
# (every date is the source date, PLUMO_SOURCE_DATE_EPOCH from CMake; no file names the
# build or source folder; the read-me PDFs come out the same from any run in any folder),
# extracts it with dpkg-deb -x and runs the extracted trelk-eval, and the extracted Plumo on
# a virtual display.
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
# shellcheck source=scripts/xvfb.sh
source "$source/scripts/xvfb.sh"

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

work=$(mktemp -d)
xvfb_pid=""
plumo_pid=""
cleanup() {
    stop_process "$plumo_pid"
    stop_process "$xvfb_pid"
    rm -rf "$work"
}
trap cleanup EXIT

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$build/CMakeCache.txt")
arch=$(dpkg --print-architecture)
deb=$work/plumo_${version}_$arch.deb

echo "-- cpack -G DEB"
# As package.sh does: the archive members take the modes of files cpack writes.
umask 022
(cd "$build" && "${CPACK_COMMAND:-cpack}" -G DEB -B "$work") >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack failed"; exit 1; }
[ -f "$deb" ] || { ls "$work"; fail "cpack made no ${deb##*/}"; exit 1; }

echo "-- lintian --pedantic"
lintian --pedantic --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 ||
    { cat "$work/lintian.log"; fail "lintian reports errors or warnings"; }
grep -v 'running with root privileges' "$work/lintian.log" || true
# Each group of overrides carries its reason: a comment line right above it.
reason=false
while IFS= read -r line; do
    case $line in
        "#"*) reason=true ;;
        plumo:*) $reason || fail "override without a reason above it: $line" ;;
        *) reason=false ;;
    esac
done <"$source/packaging/deb/plumo.lintian-overrides"

echo "-- control fields"
field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = plumo ] || fail "Package is $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version is $(field Version), not $version"
depends=$(field Depends)
for needed in libc6 libqt6core6 libqt6gui6 libqt6widgets6; do
    [[ ", $depends," == *", $needed "* ]] || fail "Depends lacks $needed: $depends"
done
[ "$(field Recommends)" = "qt6-wayland, qt6-translations-l10n, fonts-ipafont-gothic, ca-certificates" ] || fail "Recommends is '$(field Recommends)'"

echo "-- contents"
dpkg-deb --contents "$deb" | awk '{ print $6 }' | sed 's|^\./|/|' >"$work/contents"
for path in /usr/lib/plumo/Plumo /usr/lib/plumo/libTrelk.so /usr/lib/plumo/libTrelkPrint.so \
    /usr/lib/plumo/libTrelkRatesNet.so \
    /usr/bin/plumo /usr/bin/trelk-eval /usr/bin/trelk-ini /usr/bin/trelk-rates \
    /usr/share/man/man1/plumo.1.gz /usr/share/man/man1/trelk-eval.1.gz \
    /usr/share/man/man1/trelk-ini.1.gz /usr/share/man/man1/trelk-rates.1.gz \
    /usr/share/doc/plumo/copyright \
    /usr/share/doc/plumo/changelog.gz; do
    grep -qx "$path" "$work/contents" || fail "the package lacks $path"
done
if grep -E '/(install-manifest\.txt|Tessel\.ini|Money\.ini)$' "$work/contents"; then
    fail "the package holds files that only an install writes"
fi
if grep -v '^/usr/' "$work/contents" | grep -v '^/$'; then
    fail "the package holds files outside /usr"
fi

root=$work/root
dpkg-deb -x "$deb" "$root"
folder=$root/usr/lib/plumo

echo "-- the same commit makes the same package"
epoch=${PLUMO_SOURCE_DATE_EPOCH:?the source date of the build}
if [ -z "${SOURCE_DATE_EPOCH:-}" ] && git -C "$source" rev-parse --show-toplevel >/dev/null 2>&1 &&
    [ "$(cd "$(git -C "$source" rev-parse --show-toplevel)" && pwd -P)" = "$(cd "$source" && pwd -P)" ]; then
    commit_date=$(git -C "$source" log -1 --format=%ct)
    [ "$epoch" = "$commit_date" ] ||
        fail "the source date $epoch is not the last commit's date $commit_date (configure again)"
fi
# The members of the ar archive: a 60-byte header each after the 8-byte magic, with the name
# in bytes 0-15, the time in 16-27, the mode in 40-47 and the size in 48-57; members start
# at even offsets.
offset=8
total=$(stat -c %s "$deb")
while [ "$offset" -lt "$total" ]; do
    header=$(dd if="$deb" iflag=skip_bytes skip="$offset" bs=60 count=1 status=none)
    name=${header:0:16}
    name=${name%% *}
    time=${header:16:12}
    mode=${header:40:8}
    size=${header:48:10}
    [ "${mode// /}" = 100644 ] || fail "the archive member $name has the mode ${mode// /}, not 100644"
    [ "${time// /}" = "$epoch" ] || fail "the archive member $name is dated ${time// /}, not $epoch"
    # A compressed member dates itself too: gzip in bytes 4-7 (0 for none), xz and zstd never.
    if [[ $name == *.gz ]]; then
        gzip_time=$(od -A n -t u4 -j $((offset + 60 + 4)) -N 4 "$deb" | tr -d ' ')
        [ "$gzip_time" = 0 ] || [ "$gzip_time" = "$epoch" ] ||
            fail "the gzip header of $name is dated $gzip_time"
    fi
    offset=$((offset + 60 + ${size// /} + ${size// /} % 2))
done
expected_time=$(TZ=UTC date -d "@$epoch" '+%F %T')
for part in --ctrl-tarfile --fsys-tarfile; do
    dpkg-deb "$part" "$deb" | TZ=UTC tar -tv --full-time >"$work/members"
    awk -v t="$expected_time" '$4 " " $5 != t' "$work/members" >"$work/misdated"
    if [ -s "$work/misdated" ]; then
        head -n 5 "$work/misdated"
        fail "$(wc -l <"$work/misdated") members of $part are not dated $expected_time (above, the first)"
    fi
done
# rcc from format 2 on stores each file's modification time, the time of the checkout.
while IFS= read -r qrc; do
    grep -q '^ *int version = 1;' "$qrc" || fail "${qrc#"$build"/} holds file times (rcc format above 1)"
done < <(find "$build" -name 'qrc_*.cpp')
for folder_path in "$build" "$source"; do
    if grep -rlF "$folder_path" "$root"; then
        fail "packaged files (above) hold the folder's path $folder_path"
    fi
done
for pdf in "$root"/usr/lib/plumo/*.pdf; do
    grep -aqF "/CreationDate (D:$(TZ=UTC date -d "@$epoch" +%Y%m%d%H%M%S)" "$pdf" ||
        fail "${pdf#"$root"} is not dated with the source date: $(grep -ao '/CreationDate ([^)]*)' "$pdf")"
done
# plumo-docgen run twice, into two folders, gives the packaged English read-me.
for run in one two; do
    mkdir -p "$work/docgen-$run"
    QT_QPA_PLATFORM=offscreen SOURCE_DATE_EPOCH=$epoch "$build/tools/plumo-docgen" \
        "$source/docs/guide.en.md" "$work/docgen-$run/SorvaneEn.pdf" "DejaVu Sans" \
        "Sorvane - user guide" || fail "plumo-docgen failed"
done
cmp "$work/docgen-one/SorvaneEn.pdf" "$work/docgen-two/SorvaneEn.pdf" ||
    fail "plumo-docgen run twice gives two different PDFs"
cmp "$work/docgen-one/SorvaneEn.pdf" "$root/usr/lib/plumo/SorvaneEn.pdf" ||
    fail "plumo-docgen does not give the packaged SorvaneEn.pdf again"

echo "-- binaries"
for binary in "$folder/Plumo" "$folder/libTrelk.so" "$folder/libTrelkPrint.so" \
    "$folder/libTrelkRatesNet.so" \
    "$root/usr/bin/trelk-eval" "$root/usr/bin/trelk-ini" "$root/usr/bin/trelk-rates"; do
    name=${binary#"$root"}
    description=$(file -b "$binary")
    [[ $description == *", stripped"* ]] || fail "$name is not stripped: $description"
    [[ $description == *"statically linked"* ]] && fail "$name is statically linked"
    readelf -lW "$binary" | grep -q GNU_RELRO || fail "$name has no RELRO segment"
    readelf -d "$binary" | grep -q 'NEEDED.*libc\.so' || fail "$name is not linked against libc"
    if ldd "$binary" | grep -q 'not found'; then
        fail "$name needs libraries that are not installed: $(ldd "$binary" | grep 'not found')"
    fi
done
# Debian's hardening flags (dpkg-buildflags) in every compilation of the build; lintian
# checks what they left in the binaries.
if awk '/"command":/ && !(/-D_FORTIFY_SOURCE=/ && /-fstack-protector-strong/)' \
    "$build/compile_commands.json" | grep .; then
    fail "compilations without Debian's hardening flags (above)"
fi

echo "-- launcher, desktop entry, AppStream, manual pages, documents"
grep -qx "exec '/usr/lib/plumo/Plumo' \"\$@\"" "$root/usr/bin/plumo" ||
    fail "the launcher does not start /usr/lib/plumo/Plumo: $(cat "$root/usr/bin/plumo")"
desktop=$(find "$root/usr/share/applications" -name '*.desktop')
grep -qx 'Exec="/usr/lib/plumo/Plumo"' "$desktop" || fail "the desktop entry does not start /usr/lib/plumo/Plumo"
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects ${desktop#"$root"}"
metainfo=$(find "$root/usr/share/metainfo" -name '*.metainfo.xml')
grep -qF '<project_license>LicenseRef-proprietary</project_license>' "$metainfo" ||
    fail "the AppStream metadata does not state the licence"
appstreamcli validate-tree --no-net "$root/usr" >"$work/appstream.log" 2>&1 ||
    { cat "$work/appstream.log"; fail "appstreamcli rejects the package's tree"; }
for page in "$root"/usr/share/man/man1/*.gz; do
    if ! MANWIDTH=80 man --warnings -l "$page" >"$work/man.txt" 2>"$work/man.log" ||
        [ -s "$work/man.log" ]; then
        fail "man cannot render ${page#"$root"}: $(cat "$work/man.log")"
    fi
done
copyright=$root/usr/share/doc/plumo/copyright
head -n 1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file is not in the machine-readable format"
grep -qx 'License: LicenseRef-proprietary' "$copyright" || fail "the copyright file names no LicenseRef- licence"
tr -s ' \n' ' ' <"$copyright" | grep -qF 'Copying, selling or publishing it without the written permission of Norvik is prohibited.' ||
    fail "the copyright file does not carry the About box's terms"
zcat "$root/usr/share/doc/plumo/changelog.gz" >"$work/changelog"
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = "$version" ] ||
    fail "the changelog's latest version is not $version"

echo "-- the extracted trelk-eval"
result=$(printf '2+3*4\n1/0\n' | "$root/usr/bin/trelk-eval" --decimal .)
[ "$result" = "$(printf '14\nERREUR division par 0')" ] || fail "the extracted trelk-eval gives: $result"

echo "-- the extracted trelk-rates"
rates=$("$root/usr/bin/trelk-rates" --decimal . "$source/tests/rates/data/eurofxref-daily-2023-04-06.xml") ||
    fail "the extracted trelk-rates fails on the ECB's daily file"
grep -qx 'DollarsUS=0.9161704077' <<<"$rates" || fail "the extracted trelk-rates gives: $rates"
# Nothing listens on port 1: the download fails only once the module in /usr/lib/plumo has
# been found and loaded.
"$root/usr/bin/trelk-rates" --download --url http://127.0.0.1:1/eurofxref-daily.xml 2>"$work/rates.log" &&
    fail "the extracted trelk-rates downloaded from a port where nothing listens"
grep -qF 'could not be downloaded from http://127.0.0.1:1/' "$work/rates.log" ||
    fail "the extracted trelk-rates does not reach its download module: $(cat "$work/rates.log")"

echo "-- the extracted Plumo on a virtual display"
# The extracted program folder, like the per-user one, takes a Tessel.ini for the language.
printf '[Langue]\nValue=B\n' >"$folder/Tessel.ini"
start_xvfb "$work"
DISPLAY=$display QT_QPA_PLATFORM=xcb "$folder/Plumo" >"$work/plumo.log" 2>&1 &
plumo_pid=$!
if window=$(DISPLAY=$display timeout 60 xdotool search --sync --onlyvisible --all --pid "$plumo_pid" \
    --name '^Sorvane 1 English$' | head -n 1) && [ -n "$window" ]; then
    grep -qF "$folder/libTrelk.so" "/proc/$plumo_pid/maps" ||
        fail "Plumo did not load libTrelk.so from its extracted folder"
else
    cat "$work/plumo.log"
    fail "the extracted Plumo showed no window titled \"Sorvane 1 English\""
fi
kill -0 "$plumo_pid" 2>/dev/null || fail "the extracted Plumo ended: $(cat "$work/plumo.log")"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "package checks passed: ${deb##*/}"
