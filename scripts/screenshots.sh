#!/usr/bin/env bash
# Makes the read-me's screenshots: the three pages of Plumo, its About box and the
# reference-rates dialog, taken on a virtual display from a temporary program folder with
# example rates, into docs/screenshots/. The three pages again under a dark desktop theme (NAME-dark.png, also
# into docs/screenshots/) and at twice the scale (QT_SCALE_FACTOR=2, into
# BUILD_DIR/screenshots-x2/ to look at). Builds Release into BUILD_DIR (default
# build/release) when needed.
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
if [ ! -x "$build/bin/Plumo" ] || [ ! -f "$build/bin/libTrelk.so" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" --target Plumo Trelk TrelkPrint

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
cp "$build/bin/Plumo" "$build/bin/libTrelk.so" "$build/bin/libTrelkPrint.so" "$folder/"
printf '[Langue]\r\nValue=B\r\n' >"$folder/Tessel.ini"
printf '%s\r\n' '[Money]' 'DollarsUS=0.92' 'LivreEn=0.85' 'Yen=157.35' 'DollarsCa=1.47' \
    'Euro=1' '[DMoney]' 'DollarsUS=1' 'LivreEn=0.79' 'Yen=151.2' 'DollarsCa=1.36' \
    'Euro=0.92' '[YenMoney]' 'DollarsUS=0.0066' 'LivreEn=0.0052' 'Yen=1' 'DollarsCa=0.009' \
    'Euro=0.0061' >"$folder/Money.ini"

start_xvfb "$work" 1600x1200x24

export DISPLAY=$display HOME=$work/home XDG_RUNTIME_DIR=$work/runtime
unset LC_ALL LC_NUMERIC LANGUAGE QT_QPA_PLATFORM WAYLAND_DISPLAY QT_SCALE_FACTOR \
    QT_QPA_PLATFORMTHEME KDE_SESSION_VERSION XDG_CURRENT_DESKTOP XDG_CONFIG_HOME
# xdotool needs a UTF-8 locale that exists to type "²"; Plumo takes its number forms from
# LANG alone, so en_US need not be installed.
export LC_CTYPE=C.UTF-8

# A dark desktop theme as KDE Plasma hands it to any Qt program: Qt's own KDE platform
# theme (part of Qt, no extra package) reads the colours of kdeglobals, here Breeze Dark's,
# and the Fusion style draws with them.
mkdir -p "$work/dark-config"
cat >"$work/dark-config/kdeglobals" <<'COLOURS'
[Colors:Window]
BackgroundNormal=49,54,59
ForegroundNormal=239,240,241
ForegroundInactive=161,169,177

[Colors:View]
BackgroundNormal=35,38,41
BackgroundAlternate=49,54,59
ForegroundNormal=239,240,241
ForegroundInactive=161,169,177
ForegroundLink=41,128,185
ForegroundVisited=127,140,141

[Colors:Button]
BackgroundNormal=59,64,69
ForegroundNormal=239,240,241
ForegroundInactive=161,169,177

[Colors:Selection]
BackgroundNormal=61,174,233
ForegroundNormal=252,252,252

[Colors:Tooltip]
BackgroundNormal=49,54,59
ForegroundNormal=239,240,241

[KDE]
widgetStyle=Fusion
COLOURS

shot() { # window file
    import -window "$1" "$work/shot.png"
    convert "$work/shot.png" -strip "$2"
}
key() { xdotool key --delay 40 "$@"; }
type_text() { xdotool type --delay 20 "$1"; }

# session LOOK: starts Plumo, takes its pages (into dir, with suffix in the names) and ends
# it. LOOK is light, dark or x2.
session() {
    local look=$1 scale=1 suffix='' dir=docs/screenshots
    local -a environment=()
    case $look in
        dark)
            suffix=-dark
            environment=(QT_QPA_PLATFORMTHEME=kde KDE_SESSION_VERSION=5
                XDG_CONFIG_HOME="$work/dark-config")
            ;;
        x2)
            scale=2
            dir=$build/screenshots-x2
            environment=(QT_SCALE_FACTOR=2)
            ;;
    esac
    mkdir -p "$dir"
    env "${environment[@]}" LANG=en_US.UTF-8 "$folder/Plumo" >/dev/null 2>&1 &
    plumo_pid=$!
    window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Sorvane 1 English$' |
        head -n 1)
    [ -n "$window" ] || { echo "Plumo did not show its window ($look)" >&2; exit 1; }
    sleep 1

    # The pages' corner, from the frame that the settings panel (the first page shown)
    # draws 8 pixels inside itself in its text colour (black but in the dark theme, whose
    # geometry is the light one's); the panel stands 8 pixels below the corner.
    if [ "$look" != dark ]; then
        import -window "$window" "$work/start.png"
        convert "$work/start.png" "$work/start.txt"
        local middle frame_top frame_left
        middle=$(($(identify -format '%w' "$work/start.png") / 2))
        # The first place where three pixels 40 apart along a row (or a column) are all black.
        frame_top=$(awk -F'[,: ]+' -v m="$middle" 'NR > 1 && $0 ~ /#000000/ { black[$1 "," $2] = 1 }
            END { for (y = 0; y < 400; y++) if (black[m - 40 "," y] && black[m "," y] && black[m + 40 "," y]) { print y; exit } }' "$work/start.txt")
        frame_left=$(awk -F'[,: ]+' -v top="$frame_top" 'NR > 1 && $0 ~ /#000000/ { black[$1 "," $2] = 1 }
            END { for (x = 0; x < 200; x++) if (black[x "," top + 40] && black[x "," top + 80] && black[x "," top + 120]) { print x; exit } }' "$work/start.txt")
        if [ -z "$frame_top" ] || [ -z "$frame_left" ]; then
            echo "the settings panel's frame was not found ($look)" >&2
            exit 1
        fi
        page_x=$((frame_left / scale - 8))
        page_y=$((frame_top / scale - 16))
    fi

    # Positions are in the window's own pixels; the display's are scale times as many.
    click() { # x y in the window
        xdotool mousemove --window "$window" $(($1 * scale)) $(($2 * scale)) click 1
    }

    shot "$window" "$dir/option$suffix.png"

    if [ "$look" = light ]; then
        # The reference-rates dialog with the ECB's file of 30 March 2021 read: its button
        # stands below Cancel; the focus starts on "Open a file...", which opens Qt's file
        # dialog. Escape then closes it, changing nothing.
        cp tests/rates/data/eurofxref-daily-2021-03-30.xml "$work/eurofxref-daily.xml"
        click $((page_x + (3480 + 1095 / 2) / 15)) $((page_y + (120 + 3720 + 375 / 2) / 15))
        local rates
        rates=$(timeout 30 xdotool search --sync --onlyvisible --name '^Reference rates$' |
            head -n 1)
        [ -n "$rates" ] || { echo "the reference-rates dialog did not open" >&2; exit 1; }
        sleep 0.5
        key space
        sleep 1
        type_text "$work/eurofxref-daily.xml"
        key Return
        sleep 1
        shot "$rates" "$dir/reference-rates.png"
        key Escape
        sleep 0.5
    fi

    # Calculator: a few lines on the tape and one expression in the entry line.
    click $((page_x + 10)) $((page_y / 2))
    click $((page_x + 180)) $((page_y + 40))
    local expression
    for expression in '2+3*4' '(2+3)*4' '200+10%' '10%*200' 'v16+3²' '2*pi' 'sin(pi/2)' '1/0'; do
        type_text "$expression"
        key Return
    done
    type_text 'sqr(2)+1'
    sleep 0.5
    shot "$window" "$dir/calculator$suffix.png"

    # Converter: 100 euros to yen, the sixth entry of the currency list.
    key ctrl+Tab
    click $((page_x + 8 + 24 + 8 + 100)) $((page_y + 8 + 16 + 16 + 12))
    key ctrl+a
    type_text 100
    click $((page_x + 8 + 24 + 8 + 50)) $((page_y + 8 + 16 + 48 + 12))
    key F4 Home Down Down Down Down Down Return
    sleep 0.5
    shot "$window" "$dir/converter$suffix.png"

    if [ "$look" = light ]; then
        # The About box, opened from the settings page.
        key ctrl+Tab
        click $((page_x + 336 + 24)) $((page_y + 8 + 8))
        local about
        about=$(timeout 30 xdotool search --sync --onlyvisible --name 'About' | head -n 1)
        [ -n "$about" ] || { echo "the About box did not open" >&2; exit 1; }
        sleep 0.5
        shot "$about" "$dir/about.png"
    fi
    stop_process "$plumo_pid"
    plumo_pid=
}

session light
session dark
session x2
ls -l docs/screenshots "$build/screenshots-x2"
