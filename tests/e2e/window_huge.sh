#!/usr/bin/env bash
# A window made far larger than can be drawn in (30000 x 30000, as a window
# manager or a script may do) keeps its last picture, says so once on
# standard error, draws again once it is smaller, and the program goes on
# to end normally. Both ways of scaling.
#   window_huge.sh BIN_DIR
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"
bin="$(cd "$1" && pwd)"
source "$(dirname "${BASH_SOURCE[0]}")/lib/window.sh"
start_xvfb

# drawn_at_800 FILE: the picture fills the 800 x 600 window; before the
# program draws again, all right of the window's first size is bare.
drawn_at_800() { (($(convert "$1" -crop 160x600+640+0 +repage -format '%k' info:) >= 3)); }

for scaling in cpu gpu; do
  cd "$bin"
  start_app env ORVEX_SCALING=$scaling ./appgen
  await_app_window
  for _ in 1 2; do
    size_window 30000 30000
    # The menu's emblem turns on: the program runs through the next refreshes.
    sleep 0.5
    kill -0 "$app_pid" 2>/dev/null || fail "$scaling: appgen ended in a huge window: $(cat "$work/stderr")"
    size_window 800 600
    await_picture "$work/back.png" drawn_at_800
  done
  grep -c . "$work/stderr" | grep -qx 1 || fail "$scaling: standard error: $(cat "$work/stderr")"
  grep -q '^appgen: the window is too large to draw in (30000x30000, ' "$work/stderr" ||
    fail "$scaling: standard error: $(cat "$work/stderr")"
  press Up Return
  await_exit 15 "$scaling: appgen did not end after Quit"
  (( exit_status == 0 )) || fail "$scaling: exit status $exit_status"
  echo "$scaling: $(cat "$work/stderr"); status 0"
done
echo "PASS"
