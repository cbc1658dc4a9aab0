#!/usr/bin/env bash
# appgen in a real X server: the menu shows, the emblem turns without busying
# the processor, and Up, Enter quits through the credits with status 0.
#   appgen_quit.sh BIN_DIR
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"
bin="$(cd "$1" && pwd)"
shots="$bin/../e2e"
mkdir -p "$shots"
start_xvfb

# modern.fon is read from the current directory.
cd "$bin"
start_app ./appgen

# By its process: a window of that name may be another's, or one that
# has gone.
await_window --pid "$app_pid"

# The menu: title, framed panels and the emblem, not a blank window. The
# window is mapped before the program's first picture reaches it.
menu_drawn() {
  window_shot "$shots/appgen_menu.png" || return 1
  colours="$(convert "$shots/appgen_menu.png" -format '%k' info:)"
  (( colours >= 8 ))
}
wait_until "the menu stays blank" menu_drawn
echo "menu screenshot: $shots/appgen_menu.png, $colours colours"

# Processor time while the menu waits for a key.
report_cpu "menu wait"

focus_window
xdotool key Up Return

await_exit "$wait_limit" "appgen did not end after Quit"
(( exit_status == 0 )) || fail "exit status $exit_status"

cmp "$bin/../tests/expected/appgen_credits.out" "$work/stdout" || fail "credits differ:"$'\n'"$(od -An -c <"$work/stdout")"
echo "credits typed, status 0"
