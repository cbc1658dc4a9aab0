#!/usr/bin/env bash
# Where appgen finds modern.fon: the current directory first, then the
# install's data directory beside the installed program, found from the
# program's own file (so a moved install or a link to the program works),
# from bin/ as from the package's games/. Run with the headless variant in
# a scratch install layout; each case quits from the menu and is judged by
# the standard output.
#   font_lookup.sh BUILD_DIR
set -euo pipefail
build="$(cd "$1" && pwd)"
bin="$build/bin"
source "$build/tests/install/layout.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

credits="$(od -An -c <"$build/tests/expected/appgen_credits.out")"
missing="$(printf 'modern.fon must be in the same directory to run this app generator\a' | od -An -c)"

# make_prefix PREFIX PROGRAMS: the program in PREFIX/PROGRAMS and the font
# where the install puts it.
make_prefix() {
  mkdir -p "$1/$2" "$1/$data"
  cp "$bin/appgen-headless" "$1/$2/"
  cp "$bin/modern.fon" "$1/$data/"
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
make_prefix "$work/package" "$package_programs"
expect "installed font, the package's layout" "$credits" "$work/package/$package_programs/appgen-headless"
make_prefix "$work/prefix" "$programs"
expect "installed font, run from elsewhere" "$credits" "$work/prefix/$programs/appgen-headless"

mv "$work/prefix" "$work/moved"
moved="$work/moved/$programs/appgen-headless"
expect "moved install" "$credits" "$moved"

mkdir "$work/links"
ln -s "$moved" "$work/links/appgen-headless"
expect "through a symbolic link" "$credits" "$work/links/appgen-headless"

# A font file in the current directory is the one read, even a damaged one.
: >"$work/cwd/modern.fon"
expect "damaged font in the current directory" "$missing" "$moved"
cp "$bin/modern.fon" "$work/cwd/modern.fon"
rm "$work/moved/$data/modern.fon"
expect "font in the current directory only" "$credits" "$moved"

rm "$work/cwd/modern.fon"
expect "font in neither place" "$missing" "$moved"
