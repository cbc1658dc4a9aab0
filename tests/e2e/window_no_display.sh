#!/usr/bin/env bash
# Without a display that shows windows, each program says so and what to
# set, and ends with status 1 before it writes anything. appgen without its
# font needs no window and still gives its message.
#   window_no_display.sh BIN_DIR
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"
bin="$(cd "$1" && pwd)"
source "$(dirname "${BASH_SOURCE[0]}")/lib/window.sh"

unset WAYLAND_DISPLAY SDL_VIDEODRIVER
# A display number no server listens on.
free_display=":$((RANDOM % 1000 + 50000))"

# environment, what standard error must name
cases=(
  "-u DISPLAY|DISPLAY"
  "DISPLAY=$free_display|$free_display"
  "DISPLAY=$free_display SDL_VIDEODRIVER=offscreen|SDL_VIDEODRIVER"
  "-u DISPLAY SDL_VIDEODRIVER=dummy|SDL_VIDEODRIVER"
)
for program in appgen bbsintro; do
  for i in "${!cases[@]}"; do
    IFS='|' read -r environment named <<<"${cases[$i]}"
    dir="$work/$program$i"
    font_dir "$dir"
    cd "$dir"
    # shellcheck disable=SC2086 # the environment is words for env
    start_app env $environment "$bin/$program"
    await_exit 5 "$program ($environment) still running without a display"
    what="$program ($environment)"
    (( exit_status == 1 )) || fail "$what: exit status $exit_status"
    [[ -s "$work/stdout" ]] && fail "$what: wrote to standard output: $(cat "$work/stdout")"
    (( $(wc -l <"$work/stderr") == 1 )) || fail "$what: standard error: $(cat "$work/stderr")"
    message="$(cat "$work/stderr")"
    [[ "$message" == "$program: cannot open a window: "* && "$message" == *"$named"* &&
       "$message" == *"$program-headless"* ]] || fail "$what: message: $message"
    echo "$what: $message"
    only_files "$dir" modern.fon
    cd "$work"
  done
done

# No font: the message and the bell, status 0, no window needed. A copy of
# the program, so that no installed font beside it is found either.
mkdir -p "$work/nofont/bin"
cp "$bin/appgen" "$work/nofont/bin/"
cd "$work/nofont"
start_app env -u DISPLAY "$work/nofont/bin/appgen"
await_exit 5 "appgen without its font still running"
(( exit_status == 0 )) || fail "appgen without its font: status $exit_status: $(cat "$work/stderr")"
[[ "$(cat "$work/stdout")" == "modern.fon must be in the same directory to run this app generator"$'\a' ]] ||
  fail "appgen without its font: $(od -c "$work/stdout")"
[[ -s "$work/stderr" ]] && fail "appgen without its font: standard error: $(cat "$work/stderr")"
echo "PASS"
