#!/usr/bin/env bash
# Figures, not a test: the window programs' processor time at 1280x960
# when the processor scales (ORVEX_SCALING=cpu) and when the renderer does
# (ORVEX_SCALING=gpu), here on Mesa's software rasteriser under a private
# Xvfb, side by side with their ratio and the machine's load. The time is
# the program's own (the scheduler's nanoseconds on a CPU over all its
# threads, /proc/PID/task/*/schedstat); the X server's is left out.
#   bench/window_gpu_cpu.sh [BIN_DIR] [SECONDS]
# BIN_DIR defaults to build/bin, SECONDS (each run) to 10.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/window_figures.sh" "$@"
unset ORVEX_HOLD
export LIBGL_ALWAYS_SOFTWARE=1

# share PROGRAM SCALING: the program's share of one core over SECONDS with
# its window at 1280x960, shown.
share() {
  start_shown 1280 960 env ORVEX_SCALING="$2" "./$1"
  grep -q "cannot scale on the GPU" "$work/stderr" && fail "$1: $(cat "$work/stderr")"
  measure_for "$seconds"
  app_running || fail "$1 ($2) ended"
  end_program "$1" 30
  awk -v t="$spent_ns" -v d="$spent_s" 'BEGIN { printf "%.2f", 100 * t / 1e9 / d }'
}

start_xvfb_in bin 1600x1200
printf '%-9s %10s %10s %7s   %s\n' program "cpu %" "gpu %" ratio load
for program in appgen bbsintro; do
  cpu="$(share "$program" cpu)"
  gpu="$(share "$program" gpu)"
  load="$(machine_load)"
  awk -v p="$program" -v c="$cpu" -v g="$gpu" -v load="$load" \
    'BEGIN { printf "%-9s %10.2f %10.2f %6.1fx   %s\n", p, c, g, (c > 0 ? g / c : 0), load }'
done
