#!/usr/bin/env bash
# Runs the real intro in a virtual X server: the picture is not black, a key
# ends it with the two exit lines, and its processor use is reported.
# Usage: bbsintro_xvfb.sh BIN_DIR
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"
bin="$(cd "$1" && pwd)"
start_xvfb

cd "$work"
start_app "$bin/bbsintro"
await_window --name '^bbsintro$'

# The window is mapped before the first frame reaches it: wait for a picture.
screen_lit() {
  xwd -root -silent | convert xwd:- "$work/screen.png" || return 1
  brightest="$(convert "$work/screen.png" -colorspace Gray -format '%[fx:maxima]' info:)"
  awk -v m="$brightest" 'BEGIN { exit !(m > 0) }'
}
wait_until "the screen stays black" screen_lit
echo "brightest screen value: $brightest"
if [[ -n "${BBSINTRO_SCREENSHOT:-}" ]]; then cp "$work/screen.png" "$BBSINTRO_SCREENSHOT"; fi

report_cpu "bbsintro CPU use"

focus_window
xdotool key space

await_exit "$wait_limit" "bbsintro did not end after a key"
[[ "$exit_status" -eq 0 ]] || fail "exit status $exit_status"

cmp "$bin/../tests/expected/bbsintro_exit.out" "$work/stdout" || fail "exit lines differ: $(od -c "$work/stdout")"
echo "PASS"
