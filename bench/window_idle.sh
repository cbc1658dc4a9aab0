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
source "$(dirname "${BASH_SOURCE[0]}")/lib/window_figures.sh" "$@"
unset ORVEX_SCALING ORVEX_HOLD

# figures PROGRAM STATE: one line for SECONDS of the program in that state.
figures() {
  local load
  measure_for "$seconds"
  load="$(machine_load)"
  app_running || fail "$1 ended while $2"
  awk -v p="$1" -v st="$2" -v t="$spent_ns" -v w="$spent_wakeups" -v d="$spent_s" -v load="$load" \
    'BEGIN { printf "%-9s %-9s %6.2f %% of a core %7.1f wake-ups/s %8.1f us each   load %s\n",
                    p, st, 100 * t / 1e9 / d, w / d, w ? t / 1e3 / w : 0, load }'
}

start_xvfb_in bin
for program in appgen bbsintro; do
  start_shown 640 480 "./$program"
  figures "$program" shown
  xdotool windowunmap --sync "$wid"
  figures "$program" unmapped
  xdotool windowmap --sync "$wid"
  await_picture "$work/mapped.png" not_blank
  end_program "$program" 30
done
