#!/usr/bin/env bash
# Closing the window as a window manager asks it (WM_DELETE_WINDOW): appgen
# ends at once with status 0 and no output, in the menu, in a field and
# while the credits are typed (which stop where they were); the intro ends
# as a key ends it, with its two lines and status 0.
#   window_close.sh BIN_DIR
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"
bin="$(cd "$1" && pwd)"
source "$(dirname "${BASH_SOURCE[0]}")/lib/window.sh"
start_xvfb

credits="$(cat "$expected/appgen_credits.out"; echo .)"
credits="${credits%.}"

for state in menu field credits; do
  dir="$work/$state"
  font_dir "$dir"
  cd "$dir"
  start_app "$bin/appgen"
  await_app_window
  case "$state" in
    field) press Down Return; type_into Zed ;;
    credits)
      press Up Return
      # Closed once the credits have begun.
      for _ in $(seq 50); do [[ -s "$work/stdout" ]] && break; sleep 0.1; done
      ;;
  esac
  close_window
  await_exit 5 "appgen ($state) did not end when its window was closed"
  (( exit_status == 0 )) || fail "appgen ($state): exit status $exit_status"
  [[ -s "$work/stderr" ]] && fail "appgen ($state): standard error: $(cat "$work/stderr")"
  out="$(cat "$work/stdout"; echo .)"
  out="${out%.}"
  if [[ "$state" == credits ]]; then
    [[ -n "$out" && "$credits" == "$out"* && "$out" != "$credits" ]] ||
      fail "appgen (credits): not the credits cut short: $(od -c "$work/stdout")"
  else
    [[ -z "$out" ]] || fail "appgen ($state): output: $(od -c "$work/stdout")"
  fi
  only_files "$dir" modern.fon
  echo "appgen ($state): status 0, output \"${out//$'\b'/\\b}\""
  cd "$work"
done

cd "$work"
start_app "$bin/bbsintro"
await_app_window
close_window
await_exit 5 "bbsintro did not end when its window was closed"
(( exit_status == 0 )) || fail "bbsintro: exit status $exit_status"
cmp "$expected/bbsintro_exit.out" "$work/stdout" || fail "bbsintro: exit lines differ: $(od -c "$work/stdout")"
echo "bbsintro: status 0, its two lines"
echo "PASS"
