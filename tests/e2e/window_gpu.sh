#!/usr/bin/env bash
# The two ways of scaling show the same picture: a still test card in each
# mode, scaled by whole numbers, is the same pixel for pixel whether the
# processor scales it into the window surface or Mesa's GL (the software
# rasteriser under Xvfb) scales a texture of the picture's size. Between
# whole numbers they differ by no more than rounding. Left to itself under
# Xvfb the host scales on the processor, without loading a GL driver.
#   window_gpu.sh BIN_DIR
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"
bin="$(cd "$1" && pwd)"
source "$(dirname "${BASH_SOURCE[0]}")/lib/window.sh"
unset ORVEX_SCALING

# uses_gl: whether the program has a GL driver loaded.
uses_gl() { grep -qE '(swrast|llvmpipe|gallium|kms_swrast)[^/]*\.so' "/proc/$app_pid/maps"; }

# card SCALING MODE FILE [changes|changed]: the test card as its window
# first shows it, or with "changes" once a key has repainted patches of it
# (a present of part of the picture), or with "changed" with the patches
# shown from the start. The window opens at a size set by the screen's, so
# that its first picture is the one to compare; a resize would leave the
# old picture in view until the program draws again.
card() {
  start_app env ${1:+ORVEX_SCALING=$1} "$helpers/test_card" "$2" ${4:-}
  await_app_window
  await_picture "$3" not_blank
  if [[ "${4:-}" == changes ]]; then
    cp "$3" "$work/unpatched.png"
    press space
    patched() { ! same_picture "$work/unpatched.png" "$1"; }
    await_picture "$3" patched
    await_still "$3"
  fi
  if [[ "$1" == gpu ]]; then uses_gl || fail "ORVEX_SCALING=gpu: no GL driver in use"; fi
  if [[ -z "$1" ]]; then ! uses_gl || fail "ORVEX_SCALING unset: a GL driver loaded where GL is software"; fi
  press space
  await_exit 5 "the test card did not end after a key"
  (( exit_status == 0 )) || fail "test card: exit status $exit_status"
  [[ -s "$work/stderr" ]] && fail "test card (${1:-unset}): standard error: $(cat "$work/stderr")"
  return 0
}

# screen size (the window opens at 640x480, 960x720, 1280x960 or 1600x1200
# in it), mode, whole-number scale or not
runs=("1024x768 18 whole" "1600x1200 18 whole" "1920x1440 19 whole" "1280x1024 18 between"
      "1600x1200 19 between")
for run in "${runs[@]}"; do
  read -r screen mode kind <<<"$run"
  restart_xvfb "$screen"
  card cpu "$mode" "$work/cpu.png"
  card gpu "$mode" "$work/gpu.png"
  size="$(identify -format '%wx%h' "$work/cpu.png")"
  [[ "$(identify -format '%wx%h' "$work/gpu.png")" == "$size" ]] || fail "the windows differ in size"
  if [[ "$kind" == whole ]]; then
    differ="$(compare -metric AE "$work/cpu.png" "$work/gpu.png" null: 2>&1 || true)"
    [[ "$differ" == 0 ]] || fail "mode $mode at $size: $differ pixels differ"
    echo "mode $mode at $size: the same pixel for pixel"
  else
    # Root mean square difference, 0 to 1.
    rmse="$(compare -metric RMSE "$work/cpu.png" "$work/gpu.png" null: 2>&1 | sed 's/.*(\(.*\))/\1/' || true)"
    awk -v e="$rmse" 'BEGIN { exit !(e > 0 && e < 0.02) }' || fail "mode $mode at $size: RMSE $rmse"
    echo "mode $mode at $size: RMSE $rmse"
  fi
  # A present of part of the picture draws on the GPU what a whole one
  # does: patches drawn over the card shown are the patched card drawn
  # whole, pixel for pixel.
  card gpu "$mode" "$work/gpu-patched.png" changes
  card gpu "$mode" "$work/gpu-whole.png" changed
  same_picture "$work/gpu-patched.png" "$work/gpu-whole.png" || fail "mode $mode at $size: patches drawn apart"
  echo "mode $mode at $size: patches drawn as the whole"
done

# resized SCALING FILE: appgen's menu with its window (opened at 960x720)
# made 1280x960, the title and the menu (not the turning emblems) as shown
# then.
resized() {
  start_app env ORVEX_SCALING="$1" ./appgen
  await_app_window
  await_picture "$2" not_blank
  xdotool windowmove "$wid" 0 0
  size_window 1280 960
  await_picture "$work/menu.png" not_blank
  sleep 1
  window_shot "$work/menu.png"
  convert "$work/menu.png" -crop 660x960+0+0 +repage "$2"
  end_program appgen 30
}

# Left to choose under Xvfb, where SDL's GL renderer is the software
# rasteriser, the host scales on the processor: between whole numbers its
# picture is the processor's to the pixel (from the last run above).
card "" 19 "$work/auto.png"
same_picture "$work/cpu.png" "$work/auto.png" || fail "ORVEX_SCALING unset: not the processor's scaling"
echo "ORVEX_SCALING unset: scaled on the processor"

# A resized window shows the picture drawn for its new size: a GL driver
# may take a drawable's new size only at a swap, and the emblems change
# the picture only in part from then on.
restart_xvfb 1400x1000
cd "$bin"
resized cpu "$work/cpu-resized.png"
resized gpu "$work/gpu-resized.png"
same_picture "$work/cpu-resized.png" "$work/gpu-resized.png" || fail "resized: the GPU's picture differs"
echo "resized: the same pixel for pixel"
echo "PASS"
