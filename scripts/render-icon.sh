#!/bin/sh
# Renders the PNG sizes of the icon from its SVG (rsvg-convert, Debian package
# librsvg2-bin) for the hicolor theme and the window icon. The PNGs are committed, so the
# build needs no SVG renderer and this runs only when the SVG changes.
set -eu
cd "$(dirname "$0")/../resources/icons"
for size in 48 64 128 256; do
    rsvg-convert --width "$size" --height "$size" --format png plumo.svg >"plumo-$size.png.tmp"
    mv "plumo-$size.png.tmp" "plumo-$size.png"
done
