#!/usr/bin/env bash
# What a program sets of its own (orvex/program.h) reaches its window: its
# title, its icon (_NET_WM_ICON: 16x16, the see-through centre as alpha 0),
# and with the hold asked for by the program, not the environment, the
# held window's title carrying the end reason; a key then ends it with its
# own status. The programs that set none keep the executable's name as
# their title and no icon.
#   window_identity.sh BIN_DIR
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"
bin="$(cd "$1" && pwd)"
source "$(dirname "${BASH_SOURCE[0]}")/lib/window.sh"
start_xvfb_in run

# icon_words: the window's _NET_WM_ICON as numbers (width, height, pixels).
icon_words() { xprop -id "$wid" -notype 32c _NET_WM_ICON | sed 's/^[^=]*= *//; s/,//g'; }
title_is() { [[ "$(xdotool getwindowname "$wid" 2>/dev/null)" == "$1" ]]; }

start_app env -u ORVEX_HOLD "$helpers/identity" "Card of Ours" hold "cannot write in /srv/ro: Read-only file system"
await_app_window
title_is "Card of Ours" || fail "title: \"$(xdotool getwindowname "$wid")\""
read -r -a icon < <(icon_words)
(( ${#icon[@]} == 2 + 256 && icon[0] == 16 && icon[1] == 16 )) || fail "icon: ${icon[*]:0:4} (${#icon[@]} words)"
# Row 0: red, green, blue, ... opaque; row 4, column 4: see-through.
(( icon[2] == 0xFFFF0000 && icon[3] == 0xFF00FF00 && icon[4] == 0xFF0000FF && icon[2 + 4 * 16 + 4] == 0 )) ||
  fail "icon pixels: ${icon[2]} ${icon[3]} ${icon[4]} ${icon[2 + 4 * 16 + 4]}"
echo "identity: titled \"Card of Ours\", a 16x16 icon"
press space
held="Card of Ours (ended: cannot write in /srv/ro: Read-only file system; press a key to close)"
wait_until "the held window was not titled \"$held\"" title_is "$held"
echo "identity: held, titled \"$held\""
press space
await_exit 5 "the held window did not close on a key"
(( exit_status == 1 )) || fail "exit status $exit_status, not the program's 1"

# Our own programs set neither: the executable's name, no icon.
for program in bbsintro appgen; do
  start_app "$bin/$program"
  await_app_window
  title_is "$program" || fail "$program: title \"$(xdotool getwindowname "$wid")\""
  xprop -id "$wid" _NET_WM_ICON | grep -q 'not found' || fail "$program: an icon: $(xprop -id "$wid" _NET_WM_ICON | head -c 80)"
  end_program "$program" 10
  echo "$program: titled \"$program\", no icon"
done
