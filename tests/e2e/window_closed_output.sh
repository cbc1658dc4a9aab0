#!/usr/bin/env bash
# Each window program started with standard output closed (`>&-`): the
# number is filled with /dev/null before the display's connection is made,
# so the program shows its window and ends on a key with status 0, rather
# than writing its last lines into the connection and waiting for ever on a
# reply. While it runs it ignores SIGPIPE: a write to a display that has
# gone fails instead of ending the program unannounced.
#   window_closed_output.sh BIN_DIR
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"
bin="$(cd "$1" && pwd)"
source "$(dirname "${BASH_SOURCE[0]}")/lib/window.sh"
start_xvfb_in bin

for program in bbsintro appgen; do
  ./"$program" >&- 2>"$work/stderr" &
  app_pid=$!
  await_app_window
  [[ "$(readlink "/proc/$app_pid/fd/1")" == /dev/null ]] ||
    fail "$program: standard output is $(readlink "/proc/$app_pid/fd/1")"
  ignored="$(awk '/^SigIgn:/ { print $2 }' "/proc/$app_pid/status")"
  (( (0x$ignored >> (13 - 1)) & 1 )) || fail "$program: SIGPIPE is not ignored (SigIgn $ignored)"
  # Up, Enter is appgen's Quit; any key ends the intro.
  press Up Return
  await_exit "$wait_limit" "$program did not end with standard output closed"
  (( exit_status == 0 )) || fail "$program: exit status $exit_status"
  [[ ! -s "$work/stderr" ]] || fail "$program: standard error: $(cat "$work/stderr")"
  echo "$program: ended with status 0, standard output closed"
done
echo "PASS"
