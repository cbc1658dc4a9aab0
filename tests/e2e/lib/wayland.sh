# The Wayland tests on either compositor, sourced after lib/xvfb.sh and
# lib/window.sh with the compositor's name, weston or sway (the tests take
# it as their second argument): one set of calls to start and end it, read
# its output and type into the window it focuses. Under weston an Xvfb holds
# its output (start_desktop); sway needs none, and the programs never see
# an X display.
source "$(dirname "${BASH_SOURCE[0]}")/weston.sh"
source "$(dirname "${BASH_SOURCE[0]}")/sway.sh"
compositor="${1:-weston}"
[[ "$compositor" == weston || "$compositor" == sway ]] || fail "no compositor \"$compositor\" (weston or sway)"

# start_desktop bin|run|- [WxH]: what the compositor runs in (weston's
# Xvfb, of WxH), then enters the programs' directory as start_xvfb_in does
# ("-" leaves the current one).
start_desktop() {
  if [[ "$compositor" == weston ]]; then start_xvfb "${@:2}"; else unset DISPLAY; fi
  case "$1" in
    bin) cd "$bin" ;;
    run) run="$work/run"; font_dir "$run"; cd "$run" ;;
    -) ;;
    *) fail "start_desktop: no directory \"$1\"" ;;
  esac
}

# start_compositor WxH [SCALE]: an output of WxH in the desktop's units at
# SCALE (1 unless given), each window at its own size in it.
start_compositor() {
  local w="${1%x*}" h="${1#*x}" scale="${2:-1}"
  if [[ "$compositor" == weston ]]; then start_weston "$1" "$scale"
  else SWAY_WINDOWS=floating start_sway "$((w * scale))x$((h * scale))" "$scale"; fi
}
stop_compositor() { if [[ "$compositor" == weston ]]; then stop_weston "$1"; else stop_sway "$1"; fi; }

# compositor_shot FILE, await_compositor_picture FILE TEST...: the output
# in device pixels.
compositor_shot() { "${compositor}_shot" "$1"; }
await_compositor_picture() { "await_${compositor}_picture" "$@"; }

# compositor_press KEY...: xdotool's key names, a modifier as in alt+Return.
compositor_press() { "${compositor}_press" "$@"; }

# end_on_keys PROGRAM CASE: ends the program on its keys through the
# compositor, the intro on a key with its two exit lines, appgen on Quit,
# each with status 0 (CASE names the run in a failure).
end_on_keys() {
  if [[ "$1" == bbsintro ]]; then
    compositor_press space
    await_exit "$wait_limit" "bbsintro did not end after a key"
    (( exit_status == 0 )) || fail "bbsintro ($2): exit status $exit_status"
    cmp "$expected/bbsintro_exit.out" "$work/stdout" || fail "bbsintro: exit lines differ: $(od -c "$work/stdout")"
  else
    compositor_press Up Return
    await_exit "$wait_limit" "appgen did not end on Quit"
    (( exit_status == 0 )) || fail "appgen ($2): exit status $exit_status"
  fi
}

# script_keys: makes the key scripts' #N characters typable, before the
# compositor starts (weston takes its keyboard from the X server's).
script_keys() { if [[ "$compositor" == weston ]]; then altgr_keyboard; fi; }

# compositor_type_script FILE: type_script through the compositor. Under
# sway each word and #N character is typed by wtype, which puts what it
# types on a keyboard of its own.
compositor_type_script() {
  if [[ "$compositor" == weston ]]; then weston_type_script "$1"; return; fi
  local tokens token name
  read -r -d '' -a tokens <"$1" || true
  for token in "${tokens[@]}"; do
    case "$token" in
      '<'*'>')
        name="${token:1:-1}"
        [[ -n "${x_keys[$name]:-}" ]] || fail "no key for $token"
        sway_press "${x_keys[$name]}" ;;
      '#'*) wtype "$(printf "\\$(printf %03o "${token:1}")" | iconv -f CP437 -t UTF-8)" ;;
      *) wtype -d 80 "$token" ;;
    esac
  done
}

# The start of the names of the pictures kept (keep_shot).
if [[ "$compositor" == weston ]]; then shot_prefix=wayland; else shot_prefix=sway_wayland; fi
