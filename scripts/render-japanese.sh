#!/usr/bin/env bash
# Renders the word 日本語 shown beside the "Japanese" option to the PNGs that the settings
# panel compiles in: at 36 by 12 pixels and at twice that for high-density screens. Only the
# shape matters (alpha); the panel tints it with the text colour of its palette.
# The PNGs are committed, so this runs only when the picture changes.
# Needs ImageMagick and the IPA Gothic font (fonts-ipafont-gothic).
set -euo pipefail
cd "$(dirname "$0")/../resources"
font=$(fc-match -f '%{file}' 'IPAGothic:lang=ja')
for scale in 1 2; do
    suffix=$([ "$scale" = 1 ] && echo "" || echo "@${scale}x")
    convert -size $((36 * scale))x$((12 * scale)) xc:none -font "$font" -pointsize $((12 * scale)) \
        -fill black -gravity center -annotate +0+0 '日本語' \
        -depth 8 -strip -define png:exclude-chunks=date,time PNG32:"japanese${suffix}.png"
done
