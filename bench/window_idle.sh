#!/usr/bin/env bash
# Figures, not a test: what the window programs cost while their window is
# shown and while it is unmapped (as when minimised), under a private Xvfb.
# For each state it prints the program's processor time over the interval
# (the scheduler's nanoseconds on a CPU, /proc/PID/task/*/schedstat) as a
# share of one core, its wake-ups a second (voluntary context switches),
# and the machine's load at the time.
#   bench/window_idle.sh [BIN_DIR] [SECONDS]
# BIN_DIR defaults to build/bin, SECONDS (each state) to 10.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/../tests/e2e/lib/xvfb.sh"
bin="$(cd "${1:-$here/../build/bin}" && pwd)"
seconds="${2:-10}"
source "$here/../tests/e2e/lib/window.sh"
unset ORVEX_SCALING ORVEX_HOLD

# Sums over the program's threads: nanoseconds on a CPU, voluntary switches.
# (A thread that ends meanwhile is left out.)
cpu_ns() { { cat /proc/"$app_pid"/task/*/schedstat 2>/dev/null || true; } | awk '{ t += $1 } END { printf "%.0f\n", t }'; }
wakeups() {
  { cat /proc/"$app_pid"/task/*/status 2>/dev/null || true; } |
    awk '/^voluntary_ctxt_switches/ { n += $2 } END { printf "%.0f\n", n }'
}

# figures PROGRAM STATE: one line for SECONDS of the program in that state.
figures() {
  local t0 t1 w0 w1 s0 s1 load
  t0="$(cpu_ns)"; w0="$(wakeups)"; s0="$(date +%s.%N)"
  sleep "$seconds"
  t1="$(cpu_ns)"; w1="$(wakeups)"; s1="$(date +%s.%N)"
  load="$(cut -d' ' -f1-3 /proc/loadavg)"
  app_running || fail "$1 ended while $2"
  awk -v p="$1" -v st="$2" -v t="$((t1 - t0))" -v w="$((w1 - w0))" -v a="$s0" -v b="$s1" -v load="$load" \
    'BEGIN { d = b - a
             printf "%-9s %-9s %6.2f %% of a core %7.1f wake-ups/s %8.1f us each   load %s\n",
                    p, st, 100 * t / 1e9 / d, w / d, w ? t / 1e3 / w : 0, load }'
}

start_xvfb
cd "$bin"
for program in appgen bbsintro; do
  start_app "./$program"
  await_app_window
  xdotool windowmove "$wid" 0 0
  size_window 640 480
  await_picture "$work/shown.png" not_blank
  figures "$program" shown
  xdotool windowunmap --sync "$wid"
  figures "$program" unmapped
  xdotool windowmap --sync "$wid"
  await_picture "$work/mapped.png" not_blank
  if [[ "$program" == bbsintro ]]; then press space; else press Up Return; fi
  await_exit 30 "$program did not end"
done
