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

wid="$(find_window --name '^appgen$')"
[[ -n "$wid" ]] || fail "no window named appgen"
sleep 1
xdotool windowfocus --sync "$wid"

key() { xdotool key --delay 80 "$@"; sleep 0.15; }
typed() { xdotool type --delay 80 "$1"; sleep 0.15; }
shot() { xwd -silent -id "$wid" | convert xwd:- "$1"; }

# Pixels of the success text's colour (palette 5: 31, 63, 63) in the left
# panel, whatever the window's scale.
success_pixels() {
  local w h
  read -r w h < <(convert "$1" -format '%w %h' info:)
  convert "$1" -crop "$((w * 330 / 640))x$((h * 310 / 480))+0+$((h * 190 / 480))" +repage \
    -fill black +opaque '#7DFFFF' -fill white -opaque '#7DFFFF' -format '%[fx:round(mean*w*h)]' info:
}

# Menu: the second entry, VGA Artist.
key Down
key Return
sleep 0.5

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
sleep 0.5
shot "$shots/appgen_application_question.png"
(( $(success_pixels "$shots/appgen_application_question.png") == 0 )) || fail "upload text before acceptance"

typed "y"
sleep 1
shot "$shots/appgen_application_success.png"
echo "success screenshot: $shots/appgen_application_success.png"
lit="$(success_pixels "$shots/appgen_application_success.png")"
(( lit > 200 )) || fail "no upload text on screen ($lit pixels)"
[[ -f "$run/ZD-VGA.app" ]] || fail "ZD-VGA.app not written before the key"
kill -0 "$app_pid" 2>/dev/null || fail "appgen ended before a key at \"Press any key...\""

key x
await_exit 15 "appgen did not end after the key"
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
