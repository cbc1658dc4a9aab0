# A Wayland compositor for the window tests, sourced after lib/xvfb.sh and
# lib/window.sh: weston with its X11 back end, its output a window of the
# private Xvfb, so that its screen can be read back (xwd) and keys typed
# into it (xdotool) reach the Wayland client it focuses. Its headless back
# end has no seat, without which SDL's Wayland driver cannot start.
#
# The programs run with DISPLAY unset (start_wayland_app), so they can only
# reach the compositor. Like xvfb.sh's, every wait is through wait_until.

# Under the sanitizers: whole call stacks for what is left allocated at the
# end, so that the suppressions recognise the libraries behind the window
# decorations (which unload some of their own) by the frames that call them.
[[ -n "${ASAN_OPTIONS:-}" ]] && export ASAN_OPTIONS="$ASAN_OPTIONS:fast_unwind_on_malloc=0"

weston_pid=""
weston_runs=0
weston_cleanup() {
  [[ -n "$weston_pid" ]] && kill "$weston_pid" 2>/dev/null || true
  window_cleanup
}
trap weston_cleanup EXIT

# start_weston WxH [SCALE]: starts weston (an output of WxH in the desktop's
# units, SCALE device pixels to each, 1 unless given) in the Xvfb started
# before, with a private runtime directory; sets $weston_wid to its X window
# and exports WAYLAND_DISPLAY. A plain dark background, no panel, no
# animations, no idle blanking unless WESTON_IDLE_TIME is set (seconds).
start_weston() {
  local size="$1" scale="${2:-1}"
  weston_runs=$((weston_runs + 1))
  export XDG_RUNTIME_DIR="$work/runtime-$weston_runs"
  mkdir -m 0700 "$XDG_RUNTIME_DIR"
  cat >"$work/weston.ini" <<EOF
[core]
idle-time=${WESTON_IDLE_TIME:-0}
[shell]
background-color=0xff203040
panel-position=none
locking=false
animation=none
close-animation=none
startup-animation=none
focus-animation=none
EOF
  weston --backend=x11-backend.so --socket=orvex-wayland --config="$work/weston.ini" --use-pixman \
    --width="${size%x*}" --height="${size#*x}" --scale="$scale" >"$work/weston.log" 2>&1 &
  weston_pid=$!
  weston_ready() {
    kill -0 "$weston_pid" 2>/dev/null || fail "weston ended at start: $(cat "$work/weston.log")"
    [[ -S "$XDG_RUNTIME_DIR/orvex-wayland" ]] && mapped_window --class '^Weston Compositor$' >/dev/null
  }
  wait_until "weston did not start" weston_ready
  wid="$(mapped_window --class '^Weston Compositor$')"
  weston_wid="$wid"
  # The X keyboard focus from the start: weston takes it as a keyboard that
  # comes back, and a client mapped before would lose the keys pressed then.
  focus_window
  export WAYLAND_DISPLAY=orvex-wayland
}

# stop_weston SIGNAL: ends weston with the signal and waits until it has gone.
stop_weston() {
  kill "-$1" "$weston_pid"
  wait "$weston_pid" 2>/dev/null || true
  weston_pid=""
}

# start_wayland_app COMMAND [ARG...]: start_app with DISPLAY unset.
start_wayland_app() { start_app env -u DISPLAY "$@"; }

# weston_shot FILE, await_weston_picture FILE TEST...: window_shot and
# await_picture of weston's output, as its X window shows it.
weston_shot() { wid="$weston_wid"; window_shot "$1"; }
await_weston_picture() { wid="$weston_wid"; await_picture "$@"; }

# program_shown FILE: weston's output shows a program's picture, which is
# mostly black, not just the window's decorations (drawn first) on the
# background. Only then has weston given the window the keyboard: keys
# pressed before are lost.
program_shown() { (($(pixels_of "$1" '#000000') >= 100000)); }

# weston_press KEY...: presses the keys in weston's X window; weston passes
# them to the Wayland client it focuses.
weston_press() {
  wid="$weston_wid"
  press "$@"
}

# altgr_keyboard: makes the X server's keyboard US with characters on AltGr
# (us, altgr-intl), before weston starts: weston takes its keyboard from
# the X server's layout names, not from keys bound one by one, so a key
# script's #N characters are typed as AltGr with a key (altgr_keys).
altgr_keyboard() {
  setxkbmap -layout us -variant altgr-intl
  altgr_keys=([130]=e)  # é
}

# weston_type_script FILE: type_script into weston's X window.
weston_type_script() { wid="$weston_wid"; type_script "$1"; }
