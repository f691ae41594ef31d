#!/usr/bin/env bash
# Makes the read-me's screenshots: the three pages of Plumo and its About box, taken on a
# virtual display from a temporary program folder with example rates, into
# docs/screenshots/. Builds Release into BUILD_DIR (default build/release) when needed.
#
#   scripts/screenshots.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/deps.sh
source scripts/deps.sh
# shellcheck source=scripts/xvfb.sh
source scripts/xvfb.sh
ensure_packages run

build=${1:-build/release}
out=docs/screenshots
if [ ! -x "$build/bin/Plumo" ] || [ ! -f "$build/bin/libTrelk.so" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" --target Plumo Trelk

work=$(mktemp -d)
xvfb_pid=
plumo_pid=
cleanup() {
    stop_process "$plumo_pid"
    stop_process "$xvfb_pid"
    rm -rf "$work"
}
trap cleanup EXIT

folder=$work/plumo
mkdir -p "$folder" "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
cp "$build/bin/Plumo" "$build/bin/libTrelk.so" "$folder/"
printf '[Langue]\r\nValue=B\r\n' >"$folder/Tessel.ini"
printf '%s\r\n' '[Money]' 'DollarsUS=0.92' 'LivreEn=0.85' 'Yen=157.35' 'DollarsCa=1.47' \
    'Euro=1' '[DMoney]' 'DollarsUS=1' 'LivreEn=0.79' 'Yen=151.2' 'DollarsCa=1.36' \
    'Euro=0.92' '[YenMoney]' 'DollarsUS=0.0066' 'LivreEn=0.0052' 'Yen=1' 'DollarsCa=0.009' \
    'Euro=0.0061' >"$folder/Money.ini"

start_xvfb "$work"

export DISPLAY=$display HOME=$work/home XDG_RUNTIME_DIR=$work/runtime
unset LC_ALL LC_NUMERIC LANGUAGE QT_QPA_PLATFORM WAYLAND_DISPLAY
# xdotool needs a UTF-8 locale that exists to type "²"; Plumo takes its number forms from
# LANG alone, so en_US need not be installed.
export LC_CTYPE=C.UTF-8
LANG=en_US.UTF-8 "$folder/Plumo" >/dev/null 2>&1 &
plumo_pid=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Sorvane 1 English$' | head -n 1)
[ -n "$window" ] || { echo "Plumo did not show its window" >&2; exit 1; }
sleep 1

mkdir -p "$out"
shot() { # window file
    import -window "$1" "$work/shot.png"
    convert "$work/shot.png" -strip "$out/$2"
}

# The pages' corner, from the black frame that the settings panel (the first page shown)
# draws 8 pixels inside itself; the panel stands 8 pixels below the corner.
import -window "$window" "$work/start.png"
convert "$work/start.png" "$work/start.txt"
middle=$(( $(identify -format '%w' "$work/start.png") / 2 ))
# The first place where three pixels 40 apart along a row (or a column) are all black.
frame_top=$(awk -F'[,: ]+' -v m="$middle" 'NR > 1 && $0 ~ /#000000/ { black[$1 "," $2] = 1 }
    END { for (y = 0; y < 200; y++) if (black[m - 40 "," y] && black[m "," y] && black[m + 40 "," y]) { print y; exit } }' "$work/start.txt")
frame_left=$(awk -F'[,: ]+' -v top="$frame_top" 'NR > 1 && $0 ~ /#000000/ { black[$1 "," $2] = 1 }
    END { for (x = 0; x < 100; x++) if (black[x "," top + 40] && black[x "," top + 80] && black[x "," top + 120]) { print x; exit } }' "$work/start.txt")
if [ -z "$frame_top" ] || [ -z "$frame_left" ]; then
    echo "the settings panel's frame was not found" >&2
    exit 1
fi
page_x=$((frame_left - 8))
page_y=$((frame_top - 16))

click() { # x y in the window
    xdotool mousemove --window "$window" "$1" "$2" click 1
}
key() { xdotool key --delay 40 "$@"; }
type_text() { xdotool type --delay 20 "$1"; }

shot "$window" option.png

# Calculator: a few lines on the tape and one expression in the entry line.
click $((page_x + 10)) $((page_y / 2))
click $((page_x + 180)) $((page_y + 40))
for expression in '2+3*4' '(2+3)*4' '200+10%' '10%*200' 'v16+3²' '2*pi' 'sin(pi/2)' '1/0'; do
    type_text "$expression"
    key Return
done
type_text 'sqr(2)+1'
sleep 0.5
shot "$window" calculator.png

# Converter: 100 euros to yen, the sixth entry of the currency list.
key ctrl+Tab
click $((page_x + 8 + 24 + 8 + 100)) $((page_y + 8 + 16 + 16 + 12))
key ctrl+a
type_text 100
click $((page_x + 8 + 24 + 8 + 50)) $((page_y + 8 + 16 + 48 + 12))
key F4 Home Down Down Down Down Down Return
sleep 0.5
shot "$window" converter.png

# The About box, opened from the settings page.
key ctrl+Tab
click $((page_x + 336 + 24)) $((page_y + 8 + 8))
about=$(timeout 30 xdotool search --sync --onlyvisible --name 'About' | head -n 1)
[ -n "$about" ] || { echo "the About box did not open" >&2; exit 1; }
sleep 0.5
shot "$about" about.png

ls -l "$out"
