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

wid="$(find_window --name '^appgen$')"
[[ -n "$wid" ]] || fail "no window named appgen"
sleep 1

# The menu: title, framed panels and the emblem, not a blank window.
xwd -silent -id "$wid" | convert xwd:- "$shots/appgen_menu.png"
colours="$(convert "$shots/appgen_menu.png" -format '%k' info:)"
echo "menu screenshot: $shots/appgen_menu.png, $colours colours"
(( colours >= 8 )) || fail "the menu looks blank ($colours colours)"

# Processor time while the menu waits for a key.
report_cpu "menu wait"

xdotool windowfocus --sync "$wid"
xdotool key Up
sleep 0.2
xdotool key Return

await_exit 15 "appgen did not end after Quit"
(( exit_status == 0 )) || fail "exit status $exit_status"

expected="$(printf 'Generator made by Ovrxe\b \b\b \b\b \b\b \brvex, June 1995.\n' | od -An -c)"
actual="$(od -An -c <"$work/stdout")"
[[ "$expected" == "$actual" ]] || fail "credits differ:"$'\n'"$actual"
echo "credits typed, status 0"
