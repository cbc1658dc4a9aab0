#!/usr/bin/env bash
# Both programs on a second Wayland compositor, sway (headless, the
# processor's renderer), with no X display: each starts, shows its picture
# and ends on keys typed by wtype, the intro with its two lines, also when
# the seat's keyboard has no keymap yet at the start (a virtual keyboard
# that came and went). appgen's menu is the headless variant's picture in
# 2x2 blocks of device pixels on an output of 1280x960, and stays so, at
# once, as the output's scale changes to 2 and back to 1 under it.
#   wayland_sway.sh BIN_DIR
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"
bin="$(cd "$1" && pwd)"
source "$(dirname "${BASH_SOURCE[0]}")/lib/window.sh"
source "$(dirname "${BASH_SOURCE[0]}")/lib/wayland.sh" sway
cd "$bin"
unset DISPLAY

start_sway 1280x960
for keyboard in "with a keymap" "without a keymap"; do
  for program in bbsintro appgen; do
    [[ "$keyboard" == "without a keymap" ]] && keyboard_without_keymap
    start_app "./$program"
    await_sway_picture "$work/shown.png" program_shown
    [[ ! -s "$work/stderr" ]] || fail "$program: standard error: $(cat "$work/stderr")"
    end_on_keys "$program" "$keyboard"
    echo "$program, the seat's keyboard $keyboard: picture shown, ended on its keys with status 0"
  done
done

# The menu's still left part, as the headless variant draws it, in 2x2
# blocks: the window fills the output, 640x480 in the desktop's units at
# scale 2, so at scales 1 and 2 it is 1280x960 device pixels.
"$bin/appgen-headless" --snap-exit "$work/menu.png" 2>/dev/null || true
convert "$work/menu.png" -crop 168x480+0+0 +repage -sample 200% "$work/want-2.png"
cp "$work/want-2.png" "$work/want-1.png"
left_of() { convert "$1" -crop 336x960+0+0 +repage "$2"; }
left_is_menu() { left_of "$1" "$work/left.png" && same_picture "$work/want-$scale.png" "$work/left.png"; }
quit_appgen() {
  sway_press Up Return
  await_exit "$wait_limit" "appgen did not end on Quit"
  (( exit_status == 0 )) || fail "appgen: exit status $exit_status"
  [[ ! -s "$work/stderr" ]] || fail "appgen: standard error: $(cat "$work/stderr")"
}
scale=1
start_app ./appgen
await_sway_picture "$work/scale1.png" left_is_menu
for scale in 2 1; do
  swaymsg output HEADLESS-1 scale "$scale" >/dev/null
  await_sway_picture "$work/scaled.png" left_is_menu
  keep_shot "$work/scaled.png" "sway_appgen_scale$scale.png"
  echo "scale $scale: the menu shown at the new scale at once"
done
quit_appgen
stop_sway TERM
echo "PASS"
