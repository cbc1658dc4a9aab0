#!/usr/bin/env bash
# appgen on a Wayland compositor (weston or sway) with DISPLAY unset, run from a
# scratch directory holding modern.fon: the VGA Artist application of
# tests/support/expected/ typed through the compositor, accepted on the closing
# page, the upload text shown, a key pressed; the file must match byte for
# byte and the status be 0.
#   wayland_application.sh BIN_DIR [weston|sway]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"
bin="$(cd "$1" && pwd)"
source "$(dirname "${BASH_SOURCE[0]}")/lib/window.sh"
source "$(dirname "${BASH_SOURCE[0]}")/lib/wayland.sh" "${2:-weston}"
start_desktop run
script_keys
start_compositor 1024x768

start_wayland_app "$bin/appgen"
await_compositor_picture "$work/menu.png" program_shown

# Keys wait in the program's keyboard buffer until it reads them: the whole
# form, then the answer to the closing question.
compositor_type_script "$expected/vga_artist.keys"
compositor_press y

# The upload text's colour (palette 5: 31, 63, 63), once the file is written.
success_shown() { [[ -f "$run/ZD-VGA.app" ]] && (($(pixels_of "$1" '#7DFFFF') > 200)); }
await_compositor_picture "$work/success.png" success_shown
keep_shot "$work/success.png" "${shot_prefix}_appgen_application_success.png"
app_running || fail "appgen ended before a key at \"Press any key...\""

compositor_press x
await_exit "$wait_limit" "appgen did not end after the key"
(( exit_status == 0 )) || fail "exit status $exit_status"
cmp "$expected/ZD-VGA.app" "$run/ZD-VGA.app" || fail "file differs:"$'\n'"$(od -c "$run/ZD-VGA.app")"
only_files "$run" ZD-VGA.app modern.fon
echo "ZD-VGA.app written byte for byte through $compositor, status 0"
echo "PASS"
