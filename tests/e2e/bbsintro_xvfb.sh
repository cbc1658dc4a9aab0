#!/usr/bin/env bash
# Runs the real intro in a virtual X server: the picture is not black, a key
# ends it with the two exit lines, and its processor use is reported.
# Usage: bbsintro_xvfb.sh BIN_DIR
set -euo pipefail
bin="$(cd "$1" && pwd)"
work="$(mktemp -d)"
display=""
xvfb_pid=""
intro_pid=""
cleanup() {
    [[ -n "$intro_pid" ]] && kill "$intro_pid" 2>/dev/null || true
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# A free display number: no lock file and no socket.
for n in $(seq 90 140); do
    if [[ ! -e /tmp/.X$n-lock && ! -e /tmp/.X11-unix/X$n ]]; then display=":$n"; break; fi
done
[[ -n "$display" ]] || fail "no free X display"
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY="$display"
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
xdotool getdisplaygeometry >/dev/null 2>&1 || fail "Xvfb did not start"

cd "$work"
"$bin/bbsintro" >"$work/out.txt" 2>"$work/err.txt" &
intro_pid=$!
sleep 2
kill -0 "$intro_pid" 2>/dev/null || fail "bbsintro ended early: $(cat "$work/err.txt")"

xwd -root -silent | convert xwd:- "$work/screen.png"
if [[ -n "${BBSINTRO_SCREENSHOT:-}" ]]; then cp "$work/screen.png" "$BBSINTRO_SCREENSHOT"; fi
brightest="$(convert "$work/screen.png" -colorspace Gray -format '%[fx:maxima]' info:)"
echo "brightest screen value: $brightest"
awk -v m="$brightest" 'BEGIN { exit !(m > 0) }' || fail "the screen is all black"

# Processor use over about 3 s, from utime + stime in /proc/PID/stat.
ticks() { awk '{ print $14 + $15 }' "/proc/$intro_pid/stat"; }
hz="$(getconf CLK_TCK)"
t0="$(ticks)"; s0="$(date +%s.%N)"
sleep 3
t1="$(ticks)"; s1="$(date +%s.%N)"
awk -v a="$t0" -v b="$t1" -v s="$s0" -v e="$s1" -v hz="$hz" \
    'BEGIN { printf "bbsintro CPU use: %.1f %% of one core\n", 100 * (b - a) / hz / (e - s) }'

window="$(xdotool search --onlyvisible --name bbsintro 2>/dev/null | head -n 1 || true)"
[[ -n "$window" ]] || window="$(xdotool search --onlyvisible --pid "$intro_pid" 2>/dev/null | head -n 1 || true)"
[[ -n "$window" ]] || fail "no bbsintro window"
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key space

for _ in $(seq 100); do kill -0 "$intro_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$intro_pid" 2>/dev/null; then fail "bbsintro did not end after a key"; fi
status=0
wait "$intro_pid" || status=$?
intro_pid=""
[[ "$status" -eq 0 ]] || fail "exit status $status"

number="$(sed -n 's/^inline constexpr char boardPhoneNumber\[\] = "\([0-9]*\)";$/\1/p' \
    "$bin/../generated/board_setting.h")"
[[ ${#number} -eq 10 ]] || fail "cannot read the board's number"
printf 'The Marbled Keep: %s.%s.%s \nIntro coded by Osmik/Orvex. 06.29.95 \n' \
    "${number:0:3}" "${number:3:3}" "${number:6:4}" >"$work/expected.txt"
cmp "$work/expected.txt" "$work/out.txt" || fail "exit lines differ: $(od -c "$work/out.txt")"
echo "PASS"
