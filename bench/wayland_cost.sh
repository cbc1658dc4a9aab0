#!/usr/bin/env bash
# Figures, not a test: what the intro costs drawn natively on Wayland and
# through Xwayland on the same compositor (sway, headless, the processor's
# renderer), its window filling the same output, in one run. For each way
# it prints the program's processor time as a share of one core, its
# wake-ups a second and the machine's load, then the ratio of the two.
#   bench/wayland_cost.sh [BIN_DIR] [SECONDS]
# BIN_DIR defaults to build/bin, SECONDS (each way) to 10.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/window_figures.sh" "$@"
source "$bench_dir/../tests/e2e/lib/weston.sh"
source "$bench_dir/../tests/e2e/lib/sway.sh"
unset ORVEX_SCALING ORVEX_HOLD DISPLAY
cd "$bin"

SWAY_XWAYLAND=enable start_sway 1280x960
declare -A share
for way in wayland x11; do
  if [[ "$way" == wayland ]]; then start_app env -u DISPLAY ./bbsintro
  else start_app env -u WAYLAND_DISPLAY DISPLAY="$sway_x11" ./bbsintro; fi
  await_sway_picture "$work/shown.png" program_shown
  measure_for "$seconds"
  app_running || fail "bbsintro ended on $way"
  share[$way]="$(awk -v t="$spent_ns" -v d="$spent_s" 'BEGIN { printf "%.2f", 100 * t / 1e9 / d }')"
  awk -v way="$way" -v s="${share[$way]}" -v w="$spent_wakeups" -v d="$spent_s" -v load="$(machine_load)" \
    'BEGIN { printf "bbsintro %-8s %6.2f %% of a core %7.1f wake-ups/s   load %s\n", way, s, w / d, load }'
  sway_press space
  await_exit 30 "bbsintro did not end on $way"
done
stop_sway TERM
awk -v a="${share[wayland]}" -v b="${share[x11]}" 'BEGIN { printf "Wayland / X11: %.2f\n", a / b }'
