#!/usr/bin/env bash
# The mouse in the window, as a user moves it: the paint example under
# Xvfb, driven by xdotool. A drag draws a stroke where the pointer went, a
# click on a swatch picks its colour, the driver's arrow shows at the
# pointer, and all of it at the window's scale: the pointer's place in the
# window is its place in the picture.
#   window_mouse.sh BIN_DIR
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"
bin="$(cd "$1" && pwd)"
source "$(dirname "${BASH_SOURCE[0]}")/lib/window.sh"
start_xvfb_in run

start_app "$bin/paint"
await_app_window
# 832x624: 1.3 window pixels to a picture pixel.
size_window 832 624
shows_scaled() { not_blank "$1" && [[ "$(convert "$1" -format '%w' info:)" == 832 ]]; }
await_picture "$work/start.png" shows_scaled
read -r width height < <(convert "$work/start.png" -format '%w %h\n' info:)
(( width * 3 == height * 4 && width % 640 != 0 )) || fail "the window opened at ${width}x${height}"
# at X Y: the window's pixel at the middle of picture pixel X, Y.
at() { echo "$(((2 * $1 + 1) * width / 1280)) $(((2 * $2 + 1) * height / 960))"; }
# shellcheck disable=SC2046
pick_and_draw() {
  xdotool mousemove --window "$wid" $(at 420 465) click 1      # swatch 10, light green
  sleep 0.2
  xdotool mousemove --window "$wid" $(at 100 200) mousedown 1
  for x in 150 200 250 300; do xdotool mousemove --window "$wid" $(at "$x" 200); sleep 0.05; done
  xdotool mouseup 1
  xdotool mousemove --window "$wid" $(at 400 100)
}
pick_and_draw
green='#55FF55'
stroke_shown() { (($(pixels_of "$1" "$green" 120 199 160 3) >= 160)); }
await_picture "$work/stroke.png" stroke_shown
keep_shot "$work/stroke.png" window_mouse.png
(($(pixels_of "$work/stroke.png" "$green" 0 0 640 190) == 0)) || fail "the stroke went elsewhere than row 200"
# The arrow's fill, white, just below and right of its tip at 400, 100.
cursor_shown() { (($(pixels_of "$1" '#FFFFFF' 400 101 6 8) > 10)); }
await_picture "$work/cursor.png" cursor_shown
echo "paint: the drag drew at row 200 in the picked colour, the cursor at the pointer"
press Escape
await_exit 5 "paint did not end on Esc"
(( exit_status == 0 )) || fail "paint: exit status $exit_status"
echo "PASS"
