#!/bin/sh
# Renders the 128 px PNG fallback of the icon from its SVG (ImageMagick). The PNG is
# committed, so this runs only when the SVG changes.
set -eu
cd "$(dirname "$0")/../resources/icons"
convert -background none plumo.svg -resize 128x128 -depth 8 -strip \
    -define png:exclude-chunks=date,time PNG32:plumo-128.png
