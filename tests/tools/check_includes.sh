#!/usr/bin/env bash
# tools/check-includes on a scratch tree with the source tree's HACKING.md
# and public headers: a program including a listed header passes, one
# including an internal header fails by name, and so does a HACKING.md
# that lists no header.
#   check_includes.sh SOURCE_DIR
set -euo pipefail
source_dir="$(cd "$1" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
check() { bash "$source_dir/tools/check-includes" "$work" 2>"$work/err"; }

mkdir -p "$work/appgen" "$work/bbsintro" "$work/graphics"
cp "$source_dir/HACKING.md" "$work/"
cp "$source_dir"/graphics/*.h "$work/graphics/"
printf '#include "graphics/library.h"\n#include "graphics/vga.h"\n' >"$work/appgen/screen.cpp"
printf '#include "graphics/keyboard.h"\n' >"$work/bbsintro/intro.h"
check || fail "public headers refused: $(cat "$work/err")"

printf '#include "graphics/internal/adapter.h"\n' >"$work/bbsintro/frames.cpp"
if check; then fail "an internal header passed"; fi
grep -q 'bbsintro/frames.cpp:1:#include "graphics/internal/adapter.h"' "$work/err" ||
  fail "the internal include is not named: $(cat "$work/err")"
rm "$work/bbsintro/frames.cpp"

sed -i 's/^- `graphics\//- graphics\//' "$work/HACKING.md"
if check; then fail "passed with no list of public headers"; fi
echo "PASS"
