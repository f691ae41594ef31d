#!/usr/bin/env bash
# Renders the two logos from their SVG drawings to the PNGs that the host compiles in.
# The PNGs are committed, so this runs only when a drawing changes.
# Needs ImageMagick with its SVG delegate and the DejaVu fonts.
set -euo pipefail
cd "$(dirname "$0")/../resources"
convert -background white sorvane-logo.svg -resize 140x46! -depth 8 -strip -define png:exclude-chunks=date,time PNG32:sorvane-logo.png
convert -background white publisher-logo.svg -resize 194x174! -depth 8 -strip -define png:exclude-chunks=date,time PNG32:publisher-logo.png
