#!/usr/bin/env bash
# The Wayland compositor (weston or sway) goes away under each program, in several
# states and by several signals: every run ends within a moment with status
# 1 and one line on standard error, and leaves nothing in its directory.
#   wayland_lost.sh BIN_DIR [weston|sway]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"
bin="$(cd "$1" && pwd)"
source "$(dirname "${BASH_SOURCE[0]}")/lib/window.sh"
source "$(dirname "${BASH_SOURCE[0]}")/lib/wayland.sh" "${2:-weston}"
start_desktop -

# How the compositor starts, takes keys and goes, for display_lost_runs; text is
# pressed a key for each character.
lost_start() {
  start_compositor 1024x768
  start_wayland_app "$bin/$1"
  await_compositor_picture "$work/shown.png" program_shown
}
lost_keys() { compositor_press "$@"; }
lost_type() { local keys; mapfile -t keys < <(fold -w1 <<<"$1"); compositor_press "${keys[@]}"; }
lost_stop() { stop_compositor "$1"; }

# program, what is done before the compositor goes, the signal that ends it
display_lost_runs compositor \
  "appgen menu TERM" "appgen menu KILL" "appgen field KILL" "appgen credits TERM" \
  "bbsintro intro TERM" "bbsintro intro KILL"
echo "PASS"
