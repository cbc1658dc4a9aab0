# Shared by the X server tests, sourced after `set -euo pipefail`: a scratch
# directory ($work), an Xvfb on a free display, the program under test in the
# background ($app_pid), its window, its processor use and its end. Whatever
# is still running is killed and $work removed when the script exits.
#
# Every step waits on what it needs (the window mapped, a picture on screen,
# a file written, the program's end), polling until it holds. The bound on
# each wait (wait_limit seconds) only ends a run that hangs; it is not how
# long a step is expected to take, so it is generous for a loaded machine.

work="$(mktemp -d)"
xvfb_pid=""
app_pid=""
wait_limit="${E2E_WAIT_LIMIT:-60}"
cleanup() {
  [[ -n "$app_pid" ]] && kill "$app_pid" 2>/dev/null || true
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The program's standard error and the X server's windows, for a failure.
diagnose() {
  if [[ -n "$app_pid" ]]; then
    if kill -0 "$app_pid" 2>/dev/null; then echo "the program is running (pid $app_pid)"
    else echo "the program has ended"; fi
  fi
  [[ -s "$work/stderr" ]] && { echo "its standard error:"; cat "$work/stderr"; }
  if [[ -n "$xvfb_pid" ]] && ! kill -0 "$xvfb_pid" 2>/dev/null; then
    echo "Xvfb has ended:"; cat "$work/xvfb.log"
  fi
  if [[ -n "${DISPLAY:-}" ]]; then
    echo "windows:"
    xwininfo -root -children 2>&1 | sed -n '/child/,$p' | head -n 20
  fi
  return 0
}
fail() { { echo "FAIL: $*"; diagnose; } >&2; exit 1; }

app_running() { [[ -n "$app_pid" ]] && kill -0 "$app_pid" 2>/dev/null; }

# wait_until WHAT COMMAND [ARG...]: runs the command every 0.1 s until it
# succeeds. Fails with "WHAT" when the program under test ends first, or
# after wait_limit seconds.
wait_until() {
  local what="$1" deadline=$((SECONDS + wait_limit))
  shift
  until "$@"; do
    if [[ -n "$app_pid" ]] && ! app_running; then fail "$what (the program ended)"; fi
    (( SECONDS < deadline )) || fail "$what (not within $wait_limit s)"
    sleep 0.1
  done
}

# start_xvfb [WxH[xDEPTH]]: starts Xvfb (1024x768 unless given, at depth 24
# unless given) on a display it picks itself and exports DISPLAY. Without -noreset the server resets
# whenever its last client leaves, and drops the connections being set up
# meanwhile: a program starting while a poller (xdotool search) comes and
# goes would then find no display.
start_xvfb() {
  exec 3>"$work/display"
  local screen="${1:-1024x768}"
  [[ "$screen" == *x*x* ]] || screen="${screen}x24"
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  exec 3>&-
  # Xvfb writes its display number, a line, once it accepts connections.
  xvfb_ready() {
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb ended at start"
    grep -q '^[0-9][0-9]*$' "$work/display"
  }
  wait_until "Xvfb did not start" xvfb_ready
  export DISPLAY=":$(head -n1 "$work/display")"
}

# stop_xvfb [SIGNAL]: ends the X server with the signal (TERM unless given)
# and waits until it has gone.
stop_xvfb() {
  kill "-${1:-TERM}" "$xvfb_pid"
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=""
}

# start_app COMMAND [ARG...]: runs it in the background, its output in
# $work/stdout and $work/stderr.
start_app() {
  "$@" >"$work/stdout" 2>"$work/stderr" &
  app_pid=$!
}

# mapped_window SEARCH_ARG...: the first mapped (viewable) window
# `xdotool search` finds with these arguments now; fails when there is none.
mapped_window() {
  local found
  found="$(xdotool search --onlyvisible "$@" 2>/dev/null | head -n1)" || true
  [[ -n "$found" ]] && echo "$found"
}

# await_window SEARCH_ARG...: waits until such a window is mapped and sets
# $wid to it.
await_window() {
  wait_until "no window for: $*" mapped_window "$@" >/dev/null
  wid="$(mapped_window "$@")"
}

# window_shot FILE: the window $wid as a PNG.
window_shot() { xwd -silent -id "$wid" | convert xwd:- "$1"; }

# focus_window: gives $wid the keyboard focus and waits until it has it.
focus_window() { xdotool windowfocus --sync "$wid"; }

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

# await_exit SECONDS WHAT: waits up to SECONDS for the program to end,
# failing with "WHAT" if it does not; its exit status is then in
# $exit_status.
await_exit() {
  local deadline=$((SECONDS + $1))
  while app_running; do
    (( SECONDS < deadline )) || fail "$2"
    sleep 0.1
  done
  exit_status=0
  wait "$app_pid" || exit_status=$?
  app_pid=""
}
