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
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/../tests/e2e/lib/xvfb.sh"
bin="$(cd "${1:-$here/../build/bin}" && pwd)"
seconds="${2:-10}"
source "$here/../tests/e2e/lib/window.sh"
unset ORVEX_HOLD
export LIBGL_ALWAYS_SOFTWARE=1

# (A thread that ends meanwhile is left out.)
cpu_ns() { { cat /proc/"$app_pid"/task/*/schedstat 2>/dev/null || true; } | awk '{ t += $1 } END { printf "%.0f\n", t }'; }

# share PROGRAM SCALING: the program's share of one core over SECONDS with
# its window at 1280x960, shown.
share() {
  local t0 t1 s0 s1
  start_app env ORVEX_SCALING="$2" "./$1"
  await_app_window
  xdotool windowmove "$wid" 0 0
  size_window 1280 960
  await_picture "$work/shown.png" not_blank
  grep -q "cannot scale on the GPU" "$work/stderr" && fail "$1: $(cat "$work/stderr")"
  t0="$(cpu_ns)"; s0="$(date +%s.%N)"
  sleep "$seconds"
  t1="$(cpu_ns)"; s1="$(date +%s.%N)"
  app_running || fail "$1 ($2) ended"
  if [[ "$1" == bbsintro ]]; then press space; else press Up Return; fi
  await_exit 30 "$1 did not end"
  awk -v t="$((t1 - t0))" -v a="$s0" -v b="$s1" 'BEGIN { printf "%.2f", 100 * t / 1e9 / (b - a) }'
}

start_xvfb 1600x1200
cd "$bin"
printf '%-9s %10s %10s %7s   %s\n' program "cpu %" "gpu %" ratio load
for program in appgen bbsintro; do
  cpu="$(share "$program" cpu)"
  gpu="$(share "$program" gpu)"
  load="$(cut -d' ' -f1-3 /proc/loadavg)"
  awk -v p="$program" -v c="$cpu" -v g="$gpu" -v load="$load" \
    'BEGIN { printf "%-9s %10.2f %10.2f %6.1fx   %s\n", p, c, g, (c > 0 ? g / c : 0), load }'
done
