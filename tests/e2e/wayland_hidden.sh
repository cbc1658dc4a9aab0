#!/usr/bin/env bash
# On Wayland a window that the compositor does not show is sent next to no
# pictures: weston, left idle, blanks its output (sway is told to show
# another workspace) and stops answering the program's frame callbacks;
# from then on the program sends a picture a second at most while it runs
# on, and draws at its full pace again as soon as the window is shown. The
# pictures are counted as surface commits in the program's Wayland protocol
# log (WAYLAND_DEBUG); its processor time is logged.
#   wayland_hidden.sh BIN_DIR [weston|sway]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"
bin="$(cd "$1" && pwd)"
source "$(dirname "${BASH_SOURCE[0]}")/lib/window.sh"
source "$(dirname "${BASH_SOURCE[0]}")/lib/wayland.sh" "${2:-weston}"
start_desktop bin

# The protocol log is the program's standard error, kept apart.
commits() { grep -c 'wl_surface@[0-9]*\.commit' "$work/protocol" || true; }
# Fewer than two commits in half a second: the program has stopped drawing.
drawing_stopped() {
  local before
  before="$(commits)"
  sleep 0.5
  (( $(commits) - before < 2 ))
}
black() { (($(colours_in "$1") == 1)); }
lit() { (($(colours_in "$1") >= 8)); }

# The window goes out of sight: weston blanks its output by itself once
# idle, sway is told to show an empty workspace. It comes back: weston's
# output wakes when the pointer moves, sway shows the window's workspace.
start_blanking() {
  if [[ "$compositor" == weston ]]; then WESTON_IDLE_TIME=4 start_compositor 640x480; else start_compositor 640x480; fi
}
await_blank() {
  [[ "$compositor" == weston ]] || swaymsg workspace 2 >/dev/null
  await_compositor_picture "$work/blank.png" black
}
woken() {
  if [[ "$compositor" == weston ]]; then
    xdotool mousemove --window "$weston_wid" $((RANDOM % 600 + 20)) $((RANDOM % 440 + 20))
  else swaymsg workspace 1 >/dev/null; fi
  compositor_shot "$work/awake.png" && lit "$work/awake.png"
}

for program in bbsintro appgen; do
  start_blanking
  # SDL keeps the output awake unless allowed to let it sleep.
  env -u DISPLAY SDL_VIDEO_ALLOW_SCREENSAVER=1 WAYLAND_DEBUG=client "./$program" >"$work/stdout" 2>"$work/protocol" &
  app_pid=$!
  await_compositor_picture "$work/shown.png" program_shown
  measure_cpu "$program, shown" 2

  await_blank
  wait_until "$program kept drawing on the blank output" drawing_stopped
  before="$(commits)"
  measure_cpu "$program, output blank" 3
  sent=$(( $(commits) - before ))
  echo "$program: $sent pictures sent in 3 s of blank output"
  (( sent <= 4 )) || fail "$program: $sent pictures sent in 3 s of blank output"
  app_running || fail "$program ended while its output was blank"

  wait_until "the output did not wake" woken
  before="$(commits)"
  measure_cpu "$program, shown again" 1
  sent=$(( $(commits) - before ))
  echo "$program: $sent pictures sent in 1 s once the output woke"
  (( sent >= 20 )) || fail "$program: only $sent pictures sent in 1 s once the output woke"

  end_program "$program" "$wait_limit" compositor_press
  (( exit_status == 0 )) || fail "$program: exit status $exit_status"
  stop_compositor TERM
done
echo "PASS"
