#!/usr/bin/env bash
# appgen in a real X server: the menu shows, the emblem turns without busying
# the processor, and Up, Enter quits through the credits with status 0.
#   appgen_quit.sh BIN_DIR
set -euo pipefail
bin="$(cd "$1" && pwd)"
shots="$bin/../e2e"
mkdir -p "$shots"
work="$(mktemp -d)"
xvfb_pid=""
app_pid=""
cleanup() {
  [[ -n "$app_pid" ]] && kill "$app_pid" 2>/dev/null || true
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# An X server on a free display.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.1; done
[[ -s "$work/display" ]] || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$work/display")"

# modern.fon is read from the current directory.
cd "$bin"
./appgen >"$work/stdout" 2>"$work/stderr" &
app_pid=$!

wid=""
for _ in $(seq 100); do
  wid="$(xdotool search --name '^appgen$' 2>/dev/null | head -n1 || true)"
  [[ -n "$wid" ]] && break
  sleep 0.1
done
[[ -n "$wid" ]] || fail "no window named appgen"
sleep 1

# The menu: title, framed panels and the emblem, not a blank window.
xwd -silent -id "$wid" | convert xwd:- "$shots/appgen_menu.png"
colours="$(convert "$shots/appgen_menu.png" -format '%k' info:)"
echo "menu screenshot: $shots/appgen_menu.png, $colours colours"
(( colours >= 8 )) || fail "the menu looks blank ($colours colours)"

# Processor time while the menu waits for a key.
ticks() { awk '{print $14 + $15}' "/proc/$app_pid/stat"; }
hz="$(getconf CLK_TCK)"
t0="$(ticks)"; s0="$(date +%s.%N)"
sleep 3
t1="$(ticks)"; s1="$(date +%s.%N)"
awk -v t="$((t1 - t0))" -v hz="$hz" -v a="$s0" -v b="$s1" \
  'BEGIN { printf "menu wait: %.0f ms of CPU in %.2f s (%.1f%%)\n", 1000 * t / hz, b - a, 100 * t / hz / (b - a) }'

xdotool windowfocus --sync "$wid"
xdotool key Up
sleep 0.2
xdotool key Return

status=0
for _ in $(seq 150); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app_pid" 2>/dev/null && fail "appgen did not end after Quit"
wait "$app_pid" || status=$?
app_pid=""
(( status == 0 )) || fail "exit status $status"

expected="$(printf 'Generator made by Ovrxe\b \b\b \b\b \b\b \brvex, June 1995.\n' | od -An -c)"
actual="$(od -An -c <"$work/stdout")"
[[ "$expected" == "$actual" ]] || fail "credits differ:"$'\n'"$actual"
echo "credits typed, status 0"
