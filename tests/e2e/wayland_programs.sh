#!/usr/bin/env bash
# Both programs on a Wayland compositor (weston or sway), with no X display to fall
# back on: each shows its picture in a window, with SDL_VIDEODRIVER unset
# and set to wayland, and ends on its keys (the intro with its two lines).
# The menu's window is the headless variant's picture exactly, and on an
# output scaled by 2 that picture in whole device pixels (each of its
# pixels a 2x2 block); Alt+Enter goes full screen and back.
#   wayland_programs.sh BIN_DIR [weston|sway]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"
bin="$(cd "$1" && pwd)"
source "$(dirname "${BASH_SOURCE[0]}")/lib/window.sh"
source "$(dirname "${BASH_SOURCE[0]}")/lib/wayland.sh" "${2:-weston}"
start_desktop run 1400x1100

# The menu as the headless variant draws it; its left part (the entries and
# their box, the title's start) stands still while the emblem turns. The menu is
# shown when a window holds as many pixels of the left part's commonest
# colour (not black, and not the emblem's) as the headless picture.
"$bin/appgen-headless" --snap-exit "$work/menu.png" 2>/dev/null || true
convert "$work/menu.png" -crop 168x480+0+0 +repage "$work/menu-left.png"
read -r menu_pixels menu_colour < <(colours_of "$work/menu-left.png" | sort -rn | while read -r n c; do
  [[ "$c" != "#000000" && "$(pixels_of "$work/menu.png" "$c")" == "$n" ]] && { echo "$n $c"; break; }
done)
[[ -n "$menu_colour" ]] || fail "no colour of the menu's own"
menu_shown() { (($(pixels_of "$1" "$menu_colour") == menu_pixels)); }

# The pointer out of the way of what is compared: weston draws it into its
# output (sway, with no pointer, draws none).
park_pointer() { [[ "$compositor" == sway ]] || xdotool mousemove --window "$weston_wid" "$1" "$2"; }

for driver in "" wayland; do
  start_compositor 1024x768
  park_pointer 1023 767
  for program in appgen bbsintro; do
    if [[ -n "$driver" ]]; then start_wayland_app env SDL_VIDEODRIVER="$driver" "$bin/$program"
    else start_wayland_app "$bin/$program"; fi
    if [[ "$program" == appgen ]]; then await_compositor_picture "$work/shown.png" menu_shown
    else await_compositor_picture "$work/shown.png" program_shown; fi
    keep_shot "$work/shown.png" "${shot_prefix}_${program}${driver:+_$driver}.png"
    [[ ! -s "$work/stderr" ]] || fail "$program: standard error: $(cat "$work/stderr")"
    end_on_keys "$program" "SDL_VIDEODRIVER=${driver:-unset}"
    echo "$program (SDL_VIDEODRIVER=${driver:-unset}): picture shown, ended with status 0"
  done
  stop_compositor TERM
done

# The window on an output of 800x600, then of 800x600 scaled by 2: it
# opens at 640x480 in the desktop's units and the menu's still part is the
# headless picture, pixel for pixel, then each of its pixels a 2x2 block of
# device pixels. Found in the compositor's output by the place of its own colour.
# Alt+Enter covers the whole output with the picture, and again gives the
# window back.
background="#203040"
place_of() { convert "$1" -fill black +opaque "$menu_colour" -format '%@\n' info: 2>/dev/null | tr 'x+' '  '; }
read -r menu_w menu_h menu_x menu_y < <(place_of "$work/menu.png")
for scale in 1 2; do
  start_compositor 800x600 "$scale"
  park_pointer $((800 * scale - 1)) $((600 * scale - 1))
  start_wayland_app "$bin/appgen"
  convert "$work/menu-left.png" -sample "$((100 * scale))%" "$work/want.png"
  left_is_menu() {
    local w h x y
    read -r w h x y < <(place_of "$1")
    (( w == menu_w * scale && h == menu_h * scale )) || return 1
    convert "$1" -crop "$((168 * scale))x$((480 * scale))+$((x - menu_x * scale))+$((y - menu_y * scale))" +repage \
      "$work/left.png"
    same_picture "$work/want.png" "$work/left.png"
  }
  await_compositor_picture "$work/window.png" left_is_menu
  keep_shot "$work/window.png" "${shot_prefix}_appgen_scale$scale.png"
  echo "scale $scale: the menu in ${scale}x${scale} blocks of device pixels"

  no_background() { (($(pixels_of "$1" "$background") == 0)) && program_shown "$1"; }
  compositor_press alt+Return
  await_compositor_picture "$work/full.png" no_background
  compositor_press alt+Return
  await_compositor_picture "$work/back.png" left_is_menu
  echo "scale $scale: Alt+Enter to full screen and back"
  compositor_press Up Return
  await_exit "$wait_limit" "appgen did not end on Quit"
  (( exit_status == 0 )) || fail "appgen: exit status $exit_status"
  stop_compositor TERM
done
echo "PASS"
