#!/usr/bin/env bash
# The X server goes away under each program, several times and in several
# states: every run ends with status 1 and one line on standard error, and
# leaves nothing in its directory.
#   window_display_lost.sh BIN_DIR
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"
bin="$(cd "$1" && pwd)"
source "$(dirname "${BASH_SOURCE[0]}")/lib/window.sh"

# program, what is done before the server goes, the signal that ends it
runs=(
  "appgen menu TERM" "appgen menu KILL" "appgen field KILL" "appgen credits TERM"
  "bbsintro intro TERM" "bbsintro intro KILL" "bbsintro intro KILL"
)
for i in "${!runs[@]}"; do
  run="${runs[$i]}"
  read -r program state signal <<<"$run"
  dir="$work/run$i"
  mkdir "$dir"
  ln -s "$bin/modern.fon" "$dir/modern.fon"
  start_xvfb
  cd "$dir"
  start_app "$bin/$program"
  await_app_window
  case "$state" in
    field) press Down Return; type_into Zed ;;
    credits) press Up Return; wait_until "no credits" test -s "$work/stdout" ;;
  esac
  kill -0 "$app_pid" 2>/dev/null || fail "$run: ended before the server went: $(cat "$work/stderr")"
  kill "-$signal" "$xvfb_pid"
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=""
  ended="$(date +%s.%N)"
  await_exit 5 "$run: still running after the X server went"
  echo "$run: status $exit_status after $(awk -v a="$ended" -v b="$(date +%s.%N)" 'BEGIN { printf "%.2f", b - a }') s"
  (( exit_status == 1 )) || fail "$run: exit status $exit_status"
  [[ "$(cat "$work/stderr")" == "$program: lost the connection to the display" ]] ||
    fail "$run: standard error: $(cat "$work/stderr")"
  only_files "$dir" modern.fon
  cd "$work"
done
echo "PASS"
