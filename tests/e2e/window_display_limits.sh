#!/usr/bin/env bash
# Displays and limits the window cannot take as it is: an X server at depth
# 8 gets a message naming the depth and status 1; on a 320x200 screen the
# window fits it at 4:3 (264x198) rather than opening at 640x480; under an
# address-space limit too small for a GL driver (ulimit -v 150 to 250 MB)
# the programs scale on the processor, by themselves and when the GPU is
# asked for (saying so), and end as always.
#   window_display_limits.sh BIN_DIR
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"
bin="$(cd "$1" && pwd)"
source "$(dirname "${BASH_SOURCE[0]}")/lib/window.sh"
cd "$bin"

start_xvfb 1024x768x8
status=0
./bbsintro >"$work/stdout" 2>"$work/stderr" || status=$?
(( status == 1 )) || fail "depth 8: status $status"
grep -q "^bbsintro: cannot open a window: the display's depth is 8 bits a pixel.*16, 24 or 32" "$work/stderr" ||
  fail "depth 8: $(cat "$work/stderr")"
echo "depth 8: $(cat "$work/stderr")"

restart_xvfb 320x200
start_app ./bbsintro
await_app_window
await_picture "$work/small.png" not_blank
read -r w h < <(xwininfo -id "$wid" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w, h }')
[[ "$w $h" == "264 198" ]] || fail "320x200 screen: a ${w}x$h window"
end_program bbsintro 10
echo "320x200 screen: a ${w}x$h window"

restart_xvfb
# AddressSanitizer's shadow memory alone is larger than these limits: a
# sanitized build cannot start under them, so it checks the rest only.
limits=(150000 250000)
if ldd "$bin/bbsintro" | grep -q libasan; then
  limits=()
  echo "address-space limits: not tried, the programs are built with AddressSanitizer"
fi
for limit in "${limits[@]}"; do
  for scaling in "" gpu; do
    what="ulimit -v $limit${scaling:+, ORVEX_SCALING=$scaling}"
    start_app bash -c "ulimit -v $limit && exec env ${scaling:+ORVEX_SCALING=$scaling} ./bbsintro"
    await_app_window
    await_picture "$work/limited.png" not_blank
    end_program bbsintro 10
    (( exit_status == 0 )) || fail "$what: status $exit_status: $(cat "$work/stderr")"
    cmp -s "$expected/bbsintro_exit.out" "$work/stdout" || fail "$what: exit lines differ"
    if [[ -n "$scaling" ]]; then
      grep -q '^bbsintro: cannot scale on the GPU (the address space is limited to [0-9]* MiB); scaling on the CPU$' \
        "$work/stderr" || fail "$what: $(cat "$work/stderr")"
    else
      [[ ! -s "$work/stderr" ]] || fail "$what: $(cat "$work/stderr")"
    fi
    echo "$what: shown on the CPU, ended with status 0"
  done
done
