# Sourced by run.sh and test.sh: installs the Debian packages a step needs when missing.

# qt6-wayland runs Plumo natively on a Wayland desktop; qt6-translations-l10n puts Qt's own
# dialogs and menus into the stored language; weston, sway, wtype, D-Bus and the AT-SPI
# services run the Wayland tests; dpkg-dev, file and lintian build and check the package;
# GMP's exact rationals check the engine's decimal sums; libcups2-dev builds the print
# module, and the print tests run a CUPS scheduler of their own (cups) with its
# administration tools (cups-client); Orca, with a speech server and a window manager,
# checks what a screen reader says; xclip owns the X selections that the paste tests paste.
plumo_packages_build="cmake g++ ninja-build pkg-config qt6-base-dev libcups2-dev libgl-dev libwayland-dev fonts-dejavu-core fonts-ipafont-gothic"
plumo_packages_run="$plumo_packages_build qt6-wayland qt6-translations-l10n xvfb xauth xdotool imagemagick"
plumo_packages_package="$plumo_packages_build dpkg-dev file"
plumo_packages_test="$plumo_packages_package libgmp-dev clang libclang-rt-14-dev clang-tidy libbenchmark-dev xvfb xauth xdotool xclip x11-utils imagemagick poppler-utils desktop-file-utils appstream man-db qt6-wayland qt6-translations-l10n weston sway wtype dbus at-spi2-core lintian cups cups-client orca speech-dispatcher speech-dispatcher-espeak-ng speech-dispatcher-audio-plugins espeak-ng openbox"

ensure_packages() {
    local wanted missing=() p
    case "$1" in
        build) wanted=$plumo_packages_build ;;
        run) wanted=$plumo_packages_run ;;
        package) wanted=$plumo_packages_package ;;
        test) wanted=$plumo_packages_test ;;
        *) echo "ensure_packages: unknown set $1" >&2; return 2 ;;
    esac
    for p in $wanted; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing missing Debian packages: ${missing[*]}"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || { echo "Need root or sudo to install: ${missing[*]}" >&2; return 1; }
        sudo="sudo"
    fi
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
