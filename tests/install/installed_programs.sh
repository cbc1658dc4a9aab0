#!/usr/bin/env bash
# The installed window programs in a real X server, started from a directory
# of their own with no font in it: appgen draws with the installed
# modern.fon, writes a typed application into the current directory and
# types the credits; bbsintro runs until a key and prints its two lines.
#   installed_programs.sh BUILD_DIR
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib/xvfb.sh"
build="$(cd "$1" && pwd)"
source "$build/tests/install/layout.sh"
bin="$build/bin"
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib/window.sh"
prefix="$work/prefix"
run="$work/run"
mkdir "$run"
cmake --install "$build" --prefix "$prefix" >/dev/null
start_xvfb
script_keyboard "$expected/vga_artist.keys"
cd "$run"

# The VGA Artist application every front end types, accepted on the
# closing page; once the file is there, a key ends the program.
start_app "$prefix/$programs/appgen"
await_app_window
type_script "$expected/vga_artist.keys"
type_into y
wait_until "no ZD-VGA.app in the current directory" test -f "$run/ZD-VGA.app"
press x
await_exit "$wait_limit" "appgen did not end after the key"
(( exit_status == 0 )) || fail "appgen: exit status $exit_status: $(cat "$work/stderr")"

only_files "$run" ZD-VGA.app
cmp "$expected/ZD-VGA.app" "$run/ZD-VGA.app" || fail "ZD-VGA.app: $(od -c "$run/ZD-VGA.app" | head)"
cmp "$expected/appgen_credits.out" "$work/stdout" || fail "appgen's credits: $(od -An -c <"$work/stdout")"
echo "appgen: ZD-VGA.app written in the current directory, credits typed"

start_app "$prefix/$programs/bbsintro"
await_app_window
press space
await_exit "$wait_limit" "bbsintro did not end after a key"
(( exit_status == 0 )) || fail "bbsintro: exit status $exit_status"
cmp "$expected/bbsintro_exit.out" "$work/stdout" || fail "bbsintro's lines: $(od -c "$work/stdout")"
only_files "$run" ZD-VGA.app
echo "bbsintro: ended by a key with its two lines"
echo "PASS"
