#!/usr/bin/env bash
# appgen in a real X server, run from a scratch directory holding modern.fon:
# the VGA Artist application of tests/support/expected/ typed with xdotool,
# accepted on the closing page, the upload text shown, a key pressed; the
# file must match byte for byte and the status be 0.
#   appgen_application.sh BIN_DIR
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"
bin="$(cd "$1" && pwd)"
source "$(dirname "${BASH_SOURCE[0]}")/lib/window.sh"
start_xvfb_in run

script_keyboard "$expected/vga_artist.keys"
start_app "$bin/appgen"

await_window --name '^appgen$'

# Keys wait in the program's keyboard buffer until it reads them, so they are
# typed at a steady pace; the checks below wait for the screen they need.
key() { xdotool key --delay 80 "$@"; }
typed() { xdotool type --delay 80 "$1"; }

# Pixels of the success text's colour (palette 5: 31, 63, 63) in the left
# panel, and of the question's (palette 4: 23, 55, 55) where it stands.
success_pixels() { pixels_of "$1" '#7DFFFF' 0 190 330 310; }
question_pixels() { pixels_of "$1" '#5DDFDF' 25 200 286 51; }
# The form's hint, white, which the closing page has blanked.
hint_pixels() { pixels_of "$1" '#FFFFFF' 80 455 250 20; }

# The menu's VGA Artist entry, the form and the closing page up to its
# question; a field that fills up moves on by itself.
type_script "$expected/vga_artist.keys"

# The question shows once the comment is entered: on the closing page (no
# hint left) and in the question's colour.
question_shown() {
  window_shot "$work/now.png" || return 1
  (( $(hint_pixels "$work/now.png") < 50 && $(question_pixels "$work/now.png") > 0 ))
}
wait_until "the closing page's question never showed" question_shown
keep_shot "$work/now.png" appgen_application_question.png
(( $(success_pixels "$work/now.png") == 0 )) || fail "upload text before acceptance"

typed "y"
success_shown() {
  window_shot "$work/now.png" || return 1
  (( $(success_pixels "$work/now.png") > 200 ))
}
wait_until "no upload text on screen" success_shown
keep_shot "$work/now.png" appgen_application_success.png
echo "success screenshot: $shots/appgen_application_success.png"
[[ -f "$run/ZD-VGA.app" ]] || fail "ZD-VGA.app not written before the upload text"
app_running || fail "appgen ended before a key at \"Press any key...\""

key x
await_exit "$wait_limit" "appgen did not end after the key"
(( exit_status == 0 )) || fail "exit status $exit_status"

cmp "$expected/ZD-VGA.app" "$run/ZD-VGA.app" || fail "file differs:"$'\n'"$(od -c "$run/ZD-VGA.app")"
only_files "$run" ZD-VGA.app modern.fon
echo "ZD-VGA.app written byte for byte, status 0"
