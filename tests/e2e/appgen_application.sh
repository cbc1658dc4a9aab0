#!/usr/bin/env bash
# appgen in a real X server, run from a scratch directory holding modern.fon:
# a whole VGA Artist application typed with xdotool, accepted on the closing
# page, the upload text shown, a key pressed; the file must match byte for
# byte and the status be 0.
#   appgen_application.sh BIN_DIR
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"
bin="$(cd "$1" && pwd)"
shots="$bin/../e2e"
mkdir -p "$shots"
run="$work/run"
mkdir "$run"
start_xvfb

ln -s "$bin/modern.fon" "$run/modern.fon"
cd "$run"
start_app "$bin/appgen"

await_window --name '^appgen$'
focus_window

# Keys wait in the program's keyboard buffer until it reads them, so they are
# typed at a steady pace; the checks below wait for the screen they need.
key() { xdotool key --delay 80 "$@"; }
typed() { xdotool type --delay 80 "$1"; }

# Pixels of the success text's colour (palette 5: 31, 63, 63) in the left
# panel, and of the question's (palette 4: 23, 55, 55) where it stands.
success_pixels() { colour_count "$1" '#7DFFFF' 0 190 330 310; }
question_pixels() { colour_count "$1" '#5DDFDF' 25 200 286 51; }
# The form's hint, white, which the closing page has blanked.
hint_pixels() { colour_count "$1" '#FFFFFF' 80 455 250 20; }

# Menu: the second entry, VGA Artist.
key Down
key Return

# The common fields; a field that fills up moves on by itself.
typed "Zed"; key Return
typed "zed@keep.example"; key Return
typed "Zack"; key Return
typed "5551234567"
typed "17"
typed "none"; key Return
typed "n"
# The trade's fields.
typed "5"; key Return
typed "deluxe paint"; key Return
typed "320x200"; key Return
typed "lbm gif"; key Return
typed "3"; key Return
# Closing page: two letters move on to the comment.
typed "ZD"
typed "hi there"; key Return

# The question shows once the comment is entered: on the closing page (no
# hint left) and in the question's colour.
question_shown() {
  window_shot "$work/now.png" || return 1
  (( $(hint_pixels "$work/now.png") < 50 && $(question_pixels "$work/now.png") > 0 ))
}
wait_until "the closing page's question never showed" question_shown
cp "$work/now.png" "$shots/appgen_application_question.png"
(( $(success_pixels "$shots/appgen_application_question.png") == 0 )) || fail "upload text before acceptance"

typed "y"
success_shown() {
  window_shot "$work/now.png" || return 1
  (( $(success_pixels "$work/now.png") > 200 ))
}
wait_until "no upload text on screen" success_shown
cp "$work/now.png" "$shots/appgen_application_success.png"
echo "success screenshot: $shots/appgen_application_success.png"
[[ -f "$run/ZD-VGA.app" ]] || fail "ZD-VGA.app not written before the upload text"
kill -0 "$app_pid" 2>/dev/null || fail "appgen ended before a key at \"Press any key...\""

key x
await_exit "$wait_limit" "appgen did not end after the key"
(( exit_status == 0 )) || fail "exit status $exit_status"

printf '%s\r\n' \
  "Orvex Application " \
  "Handle: Zed " \
  "Internet Address: zed@keep.example " \
  "First Name: Zack " \
  "Voice Number: 5551234567 " \
  "Age: 17 " \
  "Previous Affiliations: none " \
  "BBS? n " \
  "BBS name:  " \
  "BBS Number:  " \
  "BBS NUP:  " \
  "VGA ARTIST APPLICATION INFORMATION " \
  "Years doing VGA: 5 " \
  "Graphics Programs: deluxe paint " \
  "Resolutions: 320x200 " \
  "VGA File Formats: lbm gif " \
  "Number of VGAs in a month: 3 " \
  "Handle Abbreviation: ZD " \
  "Comments: hi there " >"$work/expected"
cmp "$work/expected" "$run/ZD-VGA.app" || fail "file differs:"$'\n'"$(od -c "$run/ZD-VGA.app")"
[[ "$(ls -A "$run" | sort | tr '\n' ' ')" == "ZD-VGA.app modern.fon " ]] || fail "other files: $(ls -A "$run")"
echo "ZD-VGA.app written byte for byte, status 0"
