#!/usr/bin/env bash
# Renders the SVG drawings of this folder to the PNGs that the program compiles in.
# Needs ImageMagick with its SVG delegate and the DejaVu fonts.
set -euo pipefail
cd "$(dirname "$0")"
convert -background white sorvane-logo.svg -resize 140x46! -depth 8 sorvane-logo.png
convert -background white publisher-logo.svg -resize 194x174! -depth 8 publisher-logo.png
convert -background none plumo-icon.svg -resize 64x64 -depth 8 plumo-icon.png
convert -background none -density 288 plumo-icon.svg -resize 256x256 -depth 8 plumo-icon-256.png
