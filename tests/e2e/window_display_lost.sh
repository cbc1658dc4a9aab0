#!/usr/bin/env bash
# The X server goes away under each program, several times and in several
# states: every run ends with status 1 and one line on standard error, and
# leaves nothing in its directory.
#   window_display_lost.sh BIN_DIR
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"
bin="$(cd "$1" && pwd)"
source "$(dirname "${BASH_SOURCE[0]}")/lib/window.sh"

# How an X server starts, takes keys and goes, for display_lost_runs.
lost_start() { start_xvfb; start_app "$bin/$1"; await_app_window; }
lost_keys() { press "$@"; }
lost_type() { type_into "$1"; }
lost_stop() { stop_xvfb "$1"; }

# program, what is done before the server goes, the signal that ends it
display_lost_runs "X server" \
  "appgen menu TERM" "appgen menu KILL" "appgen field KILL" "appgen credits TERM" \
  "bbsintro intro TERM" "bbsintro intro KILL" "bbsintro intro KILL"
echo "PASS"
