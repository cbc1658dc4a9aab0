#!/usr/bin/env bash
# The installed window programs in a real X server, started from a directory
# of their own with no font in it: appgen draws with the installed
# modern.fon, writes a typed application into the current directory and
# types the credits; bbsintro runs until a key and prints its two lines.
#   installed_programs.sh BUILD_DIR
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib/xvfb.sh"
build="$(cd "$1" && pwd)"
bin="$build/bin"
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib/window.sh"
prefix="$work/prefix"
run="$work/run"
mkdir "$run"
cmake --install "$build" --prefix "$prefix" >/dev/null
start_xvfb
cd "$run"

# A VGA Artist application, accepted on the closing page; once the file is
# there, a key ends the program.
start_app "$prefix/bin/appgen"
await_app_window
press Down Return
for field in Zed zed@keep.example Zack; do type_into "$field"; press Return; done
type_into 5551234567  # the full phone and age fields move on by themselves
type_into 17
type_into none; press Return
type_into n
for field in 5 "deluxe paint" 320x200 "lbm gif" 3; do type_into "$field"; press Return; done
type_into ZD
type_into "hi there"; press Return
type_into y
wait_until "no ZD-VGA.app in the current directory" test -f "$run/ZD-VGA.app"
press x
await_exit "$wait_limit" "appgen did not end after the key"
(( exit_status == 0 )) || fail "appgen: exit status $exit_status: $(cat "$work/stderr")"

only_files "$run" ZD-VGA.app
head -n2 "$run/ZD-VGA.app" | cmp - <(printf 'Orvex Application \r\nHandle: Zed \r\n') ||
  fail "ZD-VGA.app: $(od -c "$run/ZD-VGA.app" | head)"
grep -q $'^Comments: hi there \r$' "$run/ZD-VGA.app" || fail "ZD-VGA.app lacks the comment"
credits="$(printf 'Generator made by Ovrxe\b \b\b \b\b \b\b \brvex, June 1995.\n' | od -An -c)"
[[ "$(od -An -c <"$work/stdout")" == "$credits" ]] || fail "appgen's credits: $(od -An -c <"$work/stdout")"
echo "appgen: ZD-VGA.app written in the current directory, credits typed"

start_app "$prefix/bin/bbsintro"
await_app_window
press space
await_exit "$wait_limit" "bbsintro did not end after a key"
(( exit_status == 0 )) || fail "bbsintro: exit status $exit_status"
number="$(sed -n 's/^inline constexpr char boardPhoneNumber\[\] = "\([0-9]*\)";$/\1/p' \
    "$build/generated/board_setting.h")"
[[ ${#number} -eq 10 ]] || fail "cannot read the board's number"
printf 'The Marbled Keep: %s.%s.%s \nIntro coded by Osmik/Orvex. 06.29.95 \n' \
    "${number:0:3}" "${number:3:3}" "${number:6:4}" | cmp - "$work/stdout" ||
  fail "bbsintro's lines: $(od -c "$work/stdout")"
only_files "$run" ZD-VGA.app
echo "bbsintro: ended by a key with its two lines"
echo "PASS"
