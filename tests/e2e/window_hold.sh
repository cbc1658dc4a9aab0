#!/usr/bin/env bash
# With ORVEX_HOLD=1 a program that ends keeps its window on its last text
# screen, titled as ended, until a key, a click or the close request; then
# it ends at once with the program's own status, its output written in
# full before. The intro shows its two lines and a key ends it (status 0);
# appgen without its font opens a window for its message and a click ends
# it (status 0); appgen that cannot write its file shows the three lines
# and closing the window ends it (status 1). A display lost while a window
# is held still ends the program at once.
#   window_hold.sh BIN_DIR
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"
bin="$(cd "$1" && pwd)"
source "$(dirname "${BASH_SOURCE[0]}")/lib/window.sh"
start_xvfb_in run

# The text screen's characters, light grey: pixels of them in the first
# LINES rows of the 25, and in the rows below.
text_pixels() { pixels_of "$1" '#AAAAAA' 0 0 640 $((480 * $2 / 25)); }
pixels_below() { pixels_of "$1" '#AAAAAA' 0 $((480 * $2 / 25)) 640 $((480 - 480 * $2 / 25)); }

# await_held PROGRAM LINES [REASON]: the window titled as ended (for
# REASON, when the program gave one), showing LINES rows of text and none
# below (the cursor's row aside), while the program still runs; the
# window's picture is kept as window_hold_PROGRAM.png.
await_held() {
  local title="$1 (ended: press a key to close)"
  [[ -z "${3:-}" ]] || title="$1 (ended: $3; press a key to close)"
  titled() { [[ "$(xdotool getwindowname "$wid" 2>/dev/null)" == "$title" ]]; }
  wait_until "the window was not titled \"$title\"" titled
  shows_lines() {  # LINES FILE
    (($(text_pixels "$2" "$1") > 200 * $1 && $(pixels_below "$2" $(($1 + 1))) == 0))
  }
  await_picture "$work/held.png" shows_lines "$2"
  keep_shot "$work/held.png" "window_hold_$1.png"
  app_running || fail "$1 ended instead of holding its window"
  echo "$1: held, titled \"$title\", text on its first $2 rows"
}

# The intro: a key ends it, its lines are written and shown; another key
# closes the window.
start_app env ORVEX_HOLD=1 "$bin/bbsintro"
await_app_window
await_picture "$work/intro.png" not_blank
press space
await_held bbsintro 2
cmp "$expected/bbsintro_exit.out" "$work/stdout" || fail "bbsintro: exit lines differ: $(od -c "$work/stdout")"
# A modifier alone is no key, and PrintScreen does what it always does (the
# keys come in order: once the picture is saved, Shift has been taken).
press shift Print
wait_until "PrintScreen saved nothing while held" test -f "$run/bbsintro-0001.png"
rm "$run/bbsintro-0001.png"
app_running || fail "bbsintro ended on Shift or PrintScreen"
echo "bbsintro: Shift and PrintScreen kept the window held"
press space
await_exit 5 "bbsintro did not end on a key once held"
(( exit_status == 0 )) || fail "bbsintro: exit status $exit_status"
# Standard error: PrintScreen's one line, naming its file.
[[ "$(grep -c . "$work/stderr")" == 1 ]] && grep -q 'bbsintro-0001\.png' "$work/stderr" ||
  fail "bbsintro: standard error: $(cat "$work/stderr")"
echo "bbsintro: a key closed the window, status 0"

# appgen without its font (an empty directory, nothing installed beside the
# build): its message in a window; a click closes it.
empty="$work/empty"
mkdir "$empty"
cd "$empty"
start_app env ORVEX_HOLD=1 "$bin/appgen"
await_app_window
await_held appgen 1
[[ "$(cat "$work/stdout")" == "modern.fon must be in the same directory to run this app generator"$'\a' ]] ||
  fail "appgen: output $(od -c "$work/stdout")"
xdotool mousemove --window "$wid" 100 100 click 1 2>/dev/null || true
await_exit 5 "appgen did not end on a click once held"
(( exit_status == 0 )) || fail "appgen: exit status $exit_status"
echo "appgen without its font: a click closed the window, status 0"

# appgen asked to write a file named with a "/": the three lines, the
# reason in the held window's title, status 1 once the window is closed,
# nothing left behind.
cd "$run"
sed -E 's#(^|[[:space:]])ZD([[:space:]]|$)#\1Z/\2#' "$expected/vga_artist.keys" >"$work/slash.keys"
grep -q 'Z/' "$work/slash.keys" || fail "no abbreviation ZD in the key script"
script_keyboard "$work/slash.keys"
start_app env ORVEX_HOLD=1 "$bin/appgen"
await_app_window
type_script "$work/slash.keys"
type_into y
await_held appgen 3 "Z/-VGA.app: a file name here cannot hold '/'"
close_window
await_exit 5 "appgen did not end when its held window was closed"
(( exit_status == 1 )) || fail "appgen: exit status $exit_status, not the failure's 1"
only_files "$run" modern.fon
echo "appgen that cannot write its file: the close request ended it, status 1"

# The display lost while the intro's window is held.
start_app env ORVEX_HOLD=1 "$bin/bbsintro"
await_app_window
press space
await_held bbsintro 2
stop_xvfb
await_exit 5 "bbsintro still held its window after the display went"
(( exit_status == 1 )) || fail "bbsintro: exit status $exit_status after the display went"
[[ "$(cat "$work/stderr")" == "bbsintro: lost the connection to the display" ]] ||
  fail "bbsintro: standard error: $(cat "$work/stderr")"
echo "bbsintro: the display lost while held, status 1"
echo "PASS"
