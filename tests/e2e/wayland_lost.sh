#!/usr/bin/env bash
# The Wayland compositor (weston) goes away under each program, in several
# states and by several signals: every run ends within a moment with status
# 1 and one line on standard error, and leaves nothing in its directory.
#   wayland_lost.sh BIN_DIR
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"
bin="$(cd "$1" && pwd)"
source "$(dirname "${BASH_SOURCE[0]}")/lib/window.sh"
source "$(dirname "${BASH_SOURCE[0]}")/lib/weston.sh"
start_xvfb

# program, what is done before the compositor goes, the signal that ends it
runs=(
  "appgen menu TERM" "appgen menu KILL" "appgen field KILL" "appgen credits TERM"
  "bbsintro intro TERM" "bbsintro intro KILL"
)
for i in "${!runs[@]}"; do
  run="${runs[$i]}"
  read -r program state signal <<<"$run"
  dir="$work/run$i"
  mkdir "$dir"
  ln -s "$bin/modern.fon" "$dir/modern.fon"
  start_weston 1024x768
  cd "$dir"
  start_wayland_app "$bin/$program"
  await_weston_picture "$work/shown.png" program_shown
  case "$state" in
    field) weston_press Down Return; weston_press Z e d ;;
    credits) weston_press Up Return; wait_until "no credits" test -s "$work/stdout" ;;
  esac
  app_running || fail "$run: ended before the compositor went: $(cat "$work/stderr")"
  stop_weston "$signal"
  ended="$(date +%s.%N)"
  await_exit 5 "$run: still running after the compositor went"
  echo "$run: status $exit_status after $(awk -v a="$ended" -v b="$(date +%s.%N)" 'BEGIN { printf "%.2f", b - a }') s"
  (( exit_status == 1 )) || fail "$run: exit status $exit_status"
  [[ "$(cat "$work/stderr")" == "$program: lost the connection to the display" ]] ||
    fail "$run: standard error: $(cat "$work/stderr")"
  only_files "$dir" modern.fon
  cd "$work"
done
echo "PASS"
