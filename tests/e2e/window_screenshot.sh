#!/usr/bin/env bash
# PrintScreen saves the picture the window shows as an indexed PNG at the
# mode's own size, with a pHYs chunk where its pixels are not square, as
# NAME-0001.png, ... in the current directory: the next free number, never
# over a file that is there, with a line on standard error. The key never
# reaches the program, and a failed save changes nothing else.
#   window_screenshot.sh BIN_DIR
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"
bin="$(cd "$1" && pwd)"
source "$(dirname "${BASH_SOURCE[0]}")/lib/window.sh"

# saved PROGRAM FILE: waits for the program's note on standard error that
# it saved FILE.
noted() { grep -qx "$1" "$work/stderr"; }
saved() { wait_until "no note that $2 was saved" noted "$1: screen saved as $2"; }

# png_colour_type FILE: the IHDR colour type (3: palette indices).
png_colour_type() { od -An -tu1 -j25 -N1 "$1" | tr -d ' '; }

# The test card, still, in each mode: the file is the window's picture
# exactly, at the mode's size; the window shows it scaled by whole numbers.
# screen, mode, the picture's size, the window's, the pHYs chunk expected
for run in "1024x768 18 640x480 640x480 none" "1920x1440 19 320x200 1600x1200 x_res=6,y_res=5,units=0"; do
  read -r screen mode size window phys <<<"$run"
  restart_xvfb "$screen"
  dir="$work/card$mode"
  mkdir "$dir"
  cd "$dir"
  echo "an earlier file" >test_card-0001.png
  start_app "$helpers/test_card" "$mode"
  await_app_window
  await_picture "$work/window.png" not_blank
  press Print
  saved test_card test_card-0002.png
  press Print
  saved test_card test_card-0003.png
  app_running || fail "mode $mode: the test card ended at PrintScreen"
  [[ "$(cat test_card-0001.png)" == "an earlier file" ]] || fail "mode $mode: the earlier file was changed"
  for file in test_card-0002.png test_card-0003.png; do
    [[ "$(identify -format '%wx%h' "$file")" == "$size" ]] || fail "$file: not $size"
    [[ "$(png_colour_type "$file")" == 3 ]] || fail "$file: not indexed"
    got="$(identify -verbose "$file" | sed -n 's/^ *png:pHYs: //p' | tr -d ' ')"
    [[ "${got:-none}" == "$phys" ]] || fail "$file: pHYs ${got:-none}, not $phys"
  done
  [[ "$(identify -format '%wx%h' "$work/window.png")" == "$window" ]] || fail "mode $mode: window not $window"
  convert test_card-0002.png -sample "$window!" "$work/saved-scaled.png"
  same_picture "$work/saved-scaled.png" "$work/window.png" || fail "mode $mode: the file is not the window's picture"
  echo "mode $mode: test_card-0002.png and -0003.png, $size, pHYs $phys, the window's picture"
  press space
  await_exit 5 "the test card did not end"
  (( exit_status == 0 )) || fail "test card: exit status $exit_status"
  (( $(wc -l <"$work/stderr") == 2 )) || fail "test card: standard error: $(cat "$work/stderr")"
done

# The intro ends at any key, but not at PrintScreen. Then its directory goes:
# the next save fails, is reported, and the intro runs on to its usual end.
dir="$work/intro"
mkdir "$dir"
cd "$dir"
start_app "$bin/bbsintro"
await_app_window
press Print
saved bbsintro bbsintro-0001.png
app_running || fail "bbsintro ended at PrintScreen"
[[ "$(identify -format '%wx%h' bbsintro-0001.png)" == 320x200 ]] || fail "bbsintro-0001.png: not 320x200"
cd "$work"
rm -r "$dir"
press Print
failed() { grep -q '^bbsintro: cannot save the screen as bbsintro-0002.png: No such file or directory$' "$work/stderr"; }
wait_until "no report of the failed save" failed
app_running || fail "bbsintro ended at a failed save"
press space
await_exit 10 "bbsintro did not end after a key"
(( exit_status == 0 )) || fail "bbsintro: exit status $exit_status"
cmp "$expected/bbsintro_exit.out" "$work/stdout" || fail "bbsintro: exit lines differ: $(od -c "$work/stdout")"
(( $(wc -l <"$work/stderr") == 2 )) || fail "bbsintro: standard error: $(cat "$work/stderr")"
echo "bbsintro: saved, PrintScreen not a key, a failed save reported: $(sed -n 2p "$work/stderr")"
echo "PASS"
