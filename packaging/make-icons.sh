#!/usr/bin/env bash
# The programs' icons, cut from their own screens as the headless variants
# draw them: appgen's emblem at a frame where it is large and whole, the
# intro's curve above the board's name. The thin lines and points are
# thickened before scaling down so that they stay visible at small sizes.
# The headless runs are deterministic and the PNG files carry no time, so
# every build makes the same bytes.
#   make-icons.sh BIN_DIR OUT_DIR ID_PREFIX
# writes OUT_DIR/SIZExSIZE/apps/ID_PREFIX.{appgen,bbsintro}.png for 48, 128, 256.
set -euo pipefail
bin="$(cd "$1" && pwd)"
out="$2"
prefix="$3"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

# appgen reads modern.fon from the current directory.
ln -s "$bin/modern.fon" "$scratch/modern.fon"
cd "$scratch"
"$bin/appgen-headless" --keys '@frame=370 <up> <enter>' --snap-frame 368:emblem.png >/dev/null
"$bin/bbsintro-headless" --keys '@frame=110 x' --snap-frame 100:intro.png >/dev/null

# icon SIZE PROGRAM SOURCE [CONVERT OPTION...]
icon() {
  local size="$1" program="$2" source="$3"
  shift 3
  mkdir -p "$out/${size}x${size}/apps"
  convert "$source" "$@" -strip -define png:exclude-chunks=date,time \
    "PNG24:$out/${size}x${size}/apps/$prefix.$program.png"
}

# The emblem, 256 x 256 screen pixels around it (640x480 pixels are square).
convert emblem.png -crop 256x256+252+125 +repage emblem_crop.png
# The intro's middle, 168 x 140 pixels: a square on the monitor, where a
# 320x200 pixel is 1.2 times taller than wide.
convert intro.png -crop 168x140+76+60 +repage -filter point -resize '1024x1024!' intro_crop.png

icon 256 appgen emblem_crop.png
icon 128 appgen emblem_crop.png -morphology Dilate Disk:1 -filter Lanczos -resize 128x128
icon 48 appgen emblem_crop.png -morphology Dilate Disk:2.5 -filter Lanczos -resize 48x48
icon 256 bbsintro intro_crop.png -filter Lanczos -resize 256x256
icon 128 bbsintro intro_crop.png -morphology Dilate Disk:3 -filter Lanczos -resize 128x128
icon 48 bbsintro intro_crop.png -morphology Dilate Disk:7 -filter Lanczos -resize 48x48
