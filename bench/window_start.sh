#!/usr/bin/env bash
# Figures, not a test: the window programs' start under a private Xvfb,
# whose GL is Mesa's software one: the time from the start to the first
# picture on screen, the program's resident memory and threads then, and
# whether a GL driver was loaded, for the automatic choice and for
# ORVEX_SCALING=cpu, RUNS runs each (the median time, the largest memory),
# with the machine's load.
#   bench/window_start.sh [BIN_DIR] [RUNS]
# BIN_DIR defaults to build/bin, RUNS to 7.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/window_figures.sh" "$1"
runs="${2:-7}"
first_picture="$bin/../bench/window_first_picture"
[[ -x "$first_picture" ]] || fail "no $first_picture: build the benchmarks"
unset ORVEX_HOLD

start_xvfb_in bin
printf '%-9s %-10s %8s %9s %8s %6s   %s\n' program scaling "first ms" "RSS MiB" threads GL load
for program in appgen bbsintro; do
  for scaling in automatic cpu; do
    lines=()
    for ((i = 0; i < runs; ++i)); do
      if [[ "$scaling" == automatic ]]; then lines+=("$(env -u ORVEX_SCALING "$first_picture" "./$program")")
      else lines+=("$(ORVEX_SCALING=cpu "$first_picture" "./$program")"); fi
    done
    printf '%s\n' "${lines[@]}" | sort -n | awk -v p="$program" -v s="$scaling" -v n="$runs" -v load="$(machine_load)" '
      { ms[NR] = $1; if ($3 > rss) rss = $3; if ($5 > th) th = $5; gl = gl == "gl" ? gl : $7 }
      END { printf "%-9s %-10s %8d %9.1f %8d %6s   %s\n", p, s, ms[int((n + 1) / 2)], rss, th, gl, load }'
  done
done
