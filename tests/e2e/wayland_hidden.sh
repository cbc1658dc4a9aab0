#!/usr/bin/env bash
# On Wayland a window that the compositor does not show is sent next to no
# pictures: weston, left idle, blanks its output and stops answering the
# program's frame callbacks; from then on the program sends a picture a
# second at most while it runs on, and draws at its full pace again as soon
# as the output wakes. The pictures are counted as surface commits in the
# program's Wayland protocol log (WAYLAND_DEBUG); its processor time is
# logged.
#   wayland_hidden.sh BIN_DIR
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"
bin="$(cd "$1" && pwd)"
source "$(dirname "${BASH_SOURCE[0]}")/lib/window.sh"
source "$(dirname "${BASH_SOURCE[0]}")/lib/weston.sh"
start_xvfb_in bin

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

for program in bbsintro appgen; do
  WESTON_IDLE_TIME=4 start_weston 640x480
  # SDL keeps the output awake unless allowed to let it sleep.
  env -u DISPLAY SDL_VIDEO_ALLOW_SCREENSAVER=1 WAYLAND_DEBUG=client "./$program" >"$work/stdout" 2>"$work/protocol" &
  app_pid=$!
  await_weston_picture "$work/shown.png" program_shown
  measure_cpu "$program, shown" 2

  await_weston_picture "$work/blank.png" black
  wait_until "$program kept drawing on the blank output" drawing_stopped
  before="$(commits)"
  measure_cpu "$program, output blank" 3
  sent=$(( $(commits) - before ))
  echo "$program: $sent pictures sent in 3 s of blank output"
  (( sent <= 4 )) || fail "$program: $sent pictures sent in 3 s of blank output"
  app_running || fail "$program ended while its output was blank"

  # The pointer moved, until the output wakes.
  woken() {
    xdotool mousemove --window "$weston_wid" $((RANDOM % 600 + 20)) $((RANDOM % 440 + 20))
    weston_shot "$work/awake.png" && lit "$work/awake.png"
  }
  wait_until "the output did not wake" woken
  before="$(commits)"
  measure_cpu "$program, shown again" 1
  sent=$(( $(commits) - before ))
  echo "$program: $sent pictures sent in 1 s once the output woke"
  (( sent >= 20 )) || fail "$program: only $sent pictures sent in 1 s once the output woke"

  end_program "$program" "$wait_limit" weston_press
  (( exit_status == 0 )) || fail "$program: exit status $exit_status"
  stop_weston TERM
done
echo "PASS"
