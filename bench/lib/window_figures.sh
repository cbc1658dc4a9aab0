# Shared by the window programs' figures (bench/window_*.sh), sourced with
# the script's arguments, BIN_DIR (build/bin unless given) and SECONDS (10
# unless given), right after `set -euo pipefail`: the window tests' helpers
# (tests/e2e/lib/), $bin, $seconds, and readers of what the program under
# test ($app_pid) costs.
bench_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$bench_dir/../tests/e2e/lib/xvfb.sh"
bin="$(cd "${1:-$bench_dir/../build/bin}" && pwd)"
seconds="${2:-10}"
source "$bench_dir/../tests/e2e/lib/window.sh"

# Sums over the program's threads: nanoseconds on a CPU, voluntary switches.
# (A thread that ends meanwhile is left out.)
cpu_ns() { { cat /proc/"$app_pid"/task/*/schedstat 2>/dev/null || true; } | awk '{ t += $1 } END { printf "%.0f\n", t }'; }
wakeups() {
  { cat /proc/"$app_pid"/task/*/status 2>/dev/null || true; } |
    awk '/^voluntary_ctxt_switches/ { n += $2 } END { printf "%.0f\n", n }'
}

# measure_for SECONDS: what the program spends over that long: $spent_ns
# on a CPU, $spent_wakeups, in $spent_s seconds as measured.
measure_for() {
  local t0 t1 w0 w1 s0 s1
  t0="$(cpu_ns)"; w0="$(wakeups)"; s0="$(date +%s.%N)"
  sleep "$1"
  t1="$(cpu_ns)"; w1="$(wakeups)"; s1="$(date +%s.%N)"
  spent_ns=$((t1 - t0)) spent_wakeups=$((w1 - w0))
  spent_s="$(awk -v a="$s0" -v b="$s1" 'BEGIN { printf "%.6f", b - a }')"
}

# machine_load: the machine's load averages (1, 5 and 15 minutes).
machine_load() { cut -d' ' -f1-3 /proc/loadavg; }
