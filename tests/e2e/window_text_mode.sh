#!/usr/bin/env bash
# Back in text mode the window stays and shows the text screen: appgen's
# credits are typed in it, the typing error and its erasure included, and
# the window goes when the program ends. The screen is followed through
# PrintScreen pictures (exactly what the window shows), counted in
# characters with ink on the top row.
#   window_text_mode.sh BIN_DIR
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"
bin="$(cd "$1" && pwd)"
source "$(dirname "${BASH_SOURCE[0]}")/lib/window.sh"
start_xvfb_in run

start_app "$bin/appgen"
await_app_window
press Up Return
pid="$app_pid"
while app_running; do
  xdotool key Print 2>/dev/null || true
  sleep 0.05
done
await_exit 1 "appgen did not end"
(( exit_status == 0 )) || fail "exit status $exit_status"
[[ -z "$(xdotool search --pid "$pid" 2>/dev/null || true)" ]] || fail "a window is left"

# The characters on the top row of each picture: cells with ink above the
# cursor's lines.
counts=()
for picture in appgen-*.png; do
  [[ "$(identify -format '%wx%h' "$picture")" == 720x400 ]] || continue
  counts+=("$(convert "$picture" -crop 720x13+0+0 +repage -scale 80x1! -format '%c' histogram:info:- |
              awk '!/#000000/ { n += $1 } END { print n + 0 }')")
done
echo "characters on the top row, picture by picture: ${counts[*]}"
(( ${#counts[@]} >= 10 )) || fail "only ${#counts[@]} pictures of the text screen"

# Typing up to the wrong letters (20 characters), their erasure back to 16,
# then the rest: a fall below the highest count so far, then a count above it.
peak=0 fell=0 rose=0
for c in "${counts[@]}"; do
  if (( fell && c > peak )); then rose=1; fi
  if (( c < peak )); then fell=1; fi
  if (( !fell && c > peak )); then peak=$c; fi
done
(( peak >= 20 && fell && rose )) || fail "no typing error and erasure in the window"
echo "PASS"
