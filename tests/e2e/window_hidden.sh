#!/usr/bin/env bash
# A window that cannot be seen, unmapped (as when minimised) or wholly
# covered by another window, is sent no pictures while the program runs
# on, and its picture is back as soon as it shows again. The program's X
# traffic is followed through xtrace; its processor time is logged.
#   window_hidden.sh BIN_DIR
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"
bin="$(cd "$1" && pwd)"
source "$(dirname "${BASH_SOURCE[0]}")/lib/window.sh"
start_xvfb_in bin

# A picture may be under way when the event comes: one present.
most_in_flight=2

for program in bbsintro appgen; do
  start_xtrace
  start_shown 640 480 env DISPLAY="$traced_display" "./$program"
  measure_cpu "$program, shown" 3

  xdotool windowunmap --sync "$wid"
  measure_cpu "$program, unmapped" 3
  app_running || fail "$program ended while unmapped"
  xdotool windowmap --sync "$wid"
  # Unmapped, the window lost its contents: only the program draws them again.
  await_picture "$work/mapped.png" not_blank
  sent="$(images_while 'UnmapNotify' '[^a-z]MapNotify')"
  [[ "$sent" != none ]] && (( sent <= most_in_flight )) || fail "$program: $sent images sent while unmapped"
  echo "$program: $sent images sent while unmapped"

  # Another window over the whole of it.
  program_pid="$app_pid" program_wid="$wid"
  start_app "$helpers/test_card" 18
  await_app_window
  xdotool windowmove "$wid" 0 0
  size_window 800 600
  await_picture "$work/cover.png" not_blank
  cover_pid="$app_pid"
  app_pid="$program_pid"
  measure_cpu "$program, covered" 3
  app_pid="$cover_pid"
  press space
  await_exit 5 "the covering window did not go"
  app_pid="$program_pid" wid="$program_wid"
  # What the cover left on the screen is drawn over.
  convert "$work/cover.png" -crop 640x480+0+0 +repage "$work/under.png"
  redrawn() { not_blank "$1" && ! same_picture "$work/under.png" "$1"; }
  await_picture "$work/uncovered.png" redrawn
  sent="$(images_while 'VisibilityNotify.*FullyObscured' 'VisibilityNotify')"
  [[ "$sent" != none ]] && (( sent <= most_in_flight )) || fail "$program: $sent images sent while covered"
  echo "$program: $sent images sent while covered"

  end_program "$program" 15
  (( exit_status == 0 )) || fail "$program: exit status $exit_status"
  kill "$xtrace_pid"
  wait "$xtrace_pid" 2>/dev/null || true
  xtrace_pid=""
done
echo "PASS"
