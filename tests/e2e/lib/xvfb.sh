# Shared by the X server tests, sourced after `set -euo pipefail`: a scratch
# directory ($work), an Xvfb on a free display, the program under test in the
# background ($app_pid), its window, its processor use and its end. Whatever
# is still running is killed and $work removed when the script exits.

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

# Starts Xvfb on a display it picks itself and exports DISPLAY.
start_xvfb() {
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  exec 3>&-
  for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.1; done
  [[ -s "$work/display" ]] || fail "Xvfb did not start"
  export DISPLAY=":$(head -n1 "$work/display")"
}

# start_app COMMAND [ARG...]: runs it in the background, its output in
# $work/stdout and $work/stderr.
start_app() {
  "$@" >"$work/stdout" 2>"$work/stderr" &
  app_pid=$!
}

# find_window SEARCH_ARG...: the first window `xdotool search` finds with
# these arguments, waiting up to 10 s for it; empty when none comes.
find_window() {
  local wid=""
  for _ in $(seq 100); do
    wid="$(xdotool search "$@" 2>/dev/null | head -n1 || true)"
    [[ -n "$wid" ]] && break
    sleep 0.1
  done
  echo "$wid"
}

# report_cpu LABEL: the program's processor time (utime + stime in
# /proc/PID/stat) over 3 s of waiting.
report_cpu() {
  local hz t0 t1 s0 s1
  hz="$(getconf CLK_TCK)"
  t0="$(awk '{ print $14 + $15 }' "/proc/$app_pid/stat")"; s0="$(date +%s.%N)"
  sleep 3
  t1="$(awk '{ print $14 + $15 }' "/proc/$app_pid/stat")"; s1="$(date +%s.%N)"
  awk -v t="$((t1 - t0))" -v hz="$hz" -v a="$s0" -v b="$s1" -v what="$1" \
    'BEGIN { printf "%s: %.0f ms of CPU in %.2f s (%.1f %% of one core)\n",
             what, 1000 * t / hz, b - a, 100 * t / hz / (b - a) }'
}

# await_exit SECONDS WHAT: waits that long for the program to end, failing
# with "WHAT" if it does not; its exit status is then in $exit_status.
await_exit() {
  for _ in $(seq $(($1 * 10))); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$app_pid" 2>/dev/null; then fail "$2"; fi
  exit_status=0
  wait "$app_pid" || exit_status=$?
  app_pid=""
}
