#!/usr/bin/env bash
# Where appgen finds modern.fon: the current directory first, then
# share/orvex/ beside the installed program, found from the program's own
# file (so a moved install or a link to the program works). Run with the
# headless variant in a scratch install layout; each case quits from the
# menu and is judged by the standard output.
#   font_lookup.sh BIN_DIR
set -euo pipefail
bin="$(cd "$1" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

credits="$(printf 'Generator made by Ovrxe\b \b\b \b\b \b\b \brvex, June 1995.\n' | od -An -c)"
missing="$(printf 'modern.fon must be in the same directory to run this app generator\a' | od -An -c)"

# A prefix whose program and font lie where the install puts them.
make_prefix() {
  mkdir -p "$1/bin" "$1/share/orvex"
  cp "$bin/appgen-headless" "$1/bin/"
  cp "$bin/modern.fon" "$1/share/orvex/"
}

# expect NAME WANTED PROGRAM: runs PROGRAM from $work/cwd (Up, Enter quits)
# and compares its standard output with WANTED; the status must be 0.
expect() {
  local name="$1" wanted="$2" program="$3" status=0
  (cd "$work/cwd" && "$program" --keys '<up> <enter>' >"$work/out") || status=$?
  (( status == 0 )) || fail "$name: status $status"
  [[ "$(od -An -c <"$work/out")" == "$wanted" ]] ||
    fail "$name: standard output differs:"$'\n'"$(od -An -c <"$work/out")"
  echo "ok: $name"
}

mkdir "$work/cwd"
make_prefix "$work/prefix"
expect "installed font, run from elsewhere" "$credits" "$work/prefix/bin/appgen-headless"

mv "$work/prefix" "$work/moved"
expect "moved install" "$credits" "$work/moved/bin/appgen-headless"

mkdir "$work/links"
ln -s "$work/moved/bin/appgen-headless" "$work/links/appgen-headless"
expect "through a symbolic link" "$credits" "$work/links/appgen-headless"

# A font file in the current directory is the one read, even a damaged one.
: >"$work/cwd/modern.fon"
expect "damaged font in the current directory" "$missing" "$work/moved/bin/appgen-headless"
cp "$bin/modern.fon" "$work/cwd/modern.fon"
rm "$work/moved/share/orvex/modern.fon"
expect "font in the current directory only" "$credits" "$work/moved/bin/appgen-headless"

rm "$work/cwd/modern.fon"
expect "font in neither place" "$missing" "$work/moved/bin/appgen-headless"
