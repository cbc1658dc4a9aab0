# A second Wayland compositor for the window tests, sourced after
# lib/xvfb.sh, lib/window.sh and lib/weston.sh (whose picture helpers it
# shares): sway on its headless back end with the processor's renderer, its
# output read back with grim and keys typed with wtype, each key through a
# virtual keyboard of its own, as a user's tool types them.
#
# sway refuses to run as root: under root (as in CI) it runs as the
# unprivileged user nobody, in a folder of its own with a private runtime
# folder, which the programs (run as the caller) reach as root may. Like
# xvfb.sh's, every wait is through wait_until.

sway_pid=""
sway_keyboard_pid=""
sway_home=""
sway_runs=0
sway_cleanup() {
  [[ -n "$sway_keyboard_pid" ]] && kill "$sway_keyboard_pid" 2>/dev/null || true
  [[ -n "$sway_pid" ]] && kill "$sway_pid" 2>/dev/null || true
  [[ -n "$sway_home" ]] && rm -rf "$sway_home"
  weston_cleanup
}
trap sway_cleanup EXIT

# start_sway WxH [SCALE]: starts sway with one output of WxH device pixels
# at SCALE (1 unless given), its windows borderless (the one window fills
# the output, or with SWAY_WINDOWS=floating each at its own size in the
# output's middle, as weston places them); exports WAYLAND_DISPLAY, XDG_RUNTIME_DIR and SWAYSOCK. With
# SWAY_XWAYLAND=enable it runs Xwayland too, whose display $sway_x11
# names; that server admits only the user sway runs as, so under root it is
# told to admit the caller too (xhost, from inside the session). A
# virtual keyboard waits on the seat from the start, so that a program
# finds a keyboard when it starts and gets the keys typed later.
start_sway() {
  local size="$1" scale="${2:-1}" as_user=()
  sway_runs=$((sway_runs + 1))
  [[ -n "$sway_home" ]] || sway_home="$(mktemp -d /tmp/orvex-sway.XXXXXX)"
  chmod 0755 "$sway_home"
  export XDG_RUNTIME_DIR="$sway_home/runtime-$sway_runs"
  mkdir -m 0700 "$XDG_RUNTIME_DIR"
  if (( $(id -u) == 0 )); then
    chown 65534:65534 "$XDG_RUNTIME_DIR" "$sway_home"
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  fi
  cat >"$sway_home/config" <<CONFIG
output HEADLESS-1 resolution $size scale $scale bg #203040 solid_color
default_border none
default_floating_border none
focus_follows_mouse no
$([[ "${SWAY_WINDOWS:-}" == floating ]] && echo 'for_window [shell="xdg_shell"] floating enable')
xwayland ${SWAY_XWAYLAND:-disable}
exec sh -c 'echo "\$DISPLAY" >"$sway_home/display-$sway_runs"'
CONFIG
  chmod 0644 "$sway_home/config"
  "${as_user[@]}" env -i HOME="$sway_home" PATH="$PATH" XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" \
    WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 WLR_HEADLESS_OUTPUTS=1 \
    sway -c "$sway_home/config" >"$work/sway.log" 2>&1 &
  sway_pid=$!
  sway_ready() {
    kill -0 "$sway_pid" 2>/dev/null || fail "sway ended at start: $(cat "$work/sway.log")"
    compgen -G "$XDG_RUNTIME_DIR/wayland-*.lock" >/dev/null && compgen -G "$XDG_RUNTIME_DIR/sway-ipc.*.sock" >/dev/null
  }
  wait_until "sway did not start" sway_ready
  local socket
  socket="$(compgen -G "$XDG_RUNTIME_DIR/wayland-*.lock" | head -n1)"
  export WAYLAND_DISPLAY="$(basename "${socket%.lock}")"
  SWAYSOCK="$(compgen -G "$XDG_RUNTIME_DIR/sway-ipc.*.sock" | head -n1)"
  export SWAYSOCK
  sway_x11=""
  if [[ "${SWAY_XWAYLAND:-}" == enable ]]; then
    sway_x11_known() { [[ -s "$sway_home/display-$sway_runs" ]]; }
    wait_until "sway named no X display" sway_x11_known
    read -r sway_x11 <"$sway_home/display-$sway_runs"
    if (( ${#as_user[@]} )); then
      "${as_user[@]}" env DISPLAY="$sway_x11" xhost "+si:localuser:$(id -un)" >/dev/null ||
        fail "sway's X display $sway_x11 did not admit $(id -un)"
    fi
  fi
  wtype -s 2000000000 a &
  sway_keyboard_pid=$!
  seat_has_keyboard() { swaymsg -t get_seats | grep -q '"keyboard"'; }
  wait_until "sway's seat got no keyboard" seat_has_keyboard
}

# stop_sway SIGNAL: ends sway with the signal and waits until it has gone.
stop_sway() {
  [[ -n "$sway_keyboard_pid" ]] && kill "$sway_keyboard_pid" 2>/dev/null || true
  wait "$sway_keyboard_pid" 2>/dev/null || true
  sway_keyboard_pid=""
  kill "-$1" "$sway_pid"
  wait "$sway_pid" 2>/dev/null || true
  sway_pid=""
}

# sway_shot FILE: sway's output, in device pixels, as a PNG.
sway_shot() { grim -o HEADLESS-1 "$1"; }

# await_sway_picture FILE TEST...: takes shots of sway's output into FILE
# until TEST... FILE holds.
await_sway_picture() { await_shot sway_shot "sway's output" "$@"; }

# sway_press KEY...: types the keys (xdotool's names, a modifier as in
# alt+Return) into the window sway focuses.
sway_press() {
  local key modifiers name args
  for key in "$@"; do
    args=()
    IFS=+ read -r -a modifiers <<<"$key"
    name="${modifiers[-1]}"
    unset 'modifiers[-1]'
    for m in "${modifiers[@]}"; do args+=(-M "$m"); done
    args+=(-k "$name")
    for m in "${modifiers[@]}"; do args+=(-m "$m"); done
    wtype "${args[@]}"
  done
}

# keyboard_without_keymap: leaves sway's seat with a keyboard whose keymap
# has not arrived, as a virtual keyboard that comes and goes beside another
# does: a program started then is told of the keyboard's focus and
# modifiers before any keymap.
keyboard_without_keymap() { wtype -s 50 q; }
