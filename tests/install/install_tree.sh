#!/usr/bin/env bash
# `cmake --install` into a scratch prefix: exactly the expected files; the
# .desktop files (both among the games) and AppStream metainfo pass their
# validators and name each other, the installed programs and icons; the
# icons have their sizes and show a picture; the man pages (gzipped) format
# without warnings; the metainfo, man pages and changelog name the build's
# version.
#   install_tree.sh BUILD_DIR
set -euo pipefail
build="$(cd "$1" && pwd)"
source "$build/tests/install/layout.sh"
source "$(dirname "${BASH_SOURCE[0]}")/desktop_entry.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
(cd "$prefix" && find . -type f -printf '%P\n' | LC_ALL=C sort) >"$work/files"
LC_ALL=C sort "$build/tests/install/expected_files.txt" | diff -u - "$work/files" || fail "installed files differ"
for program in appgen bbsintro; do
  [[ -x "$prefix/$programs/$program" ]] || fail "$programs/$program is not executable"
done

desktop-file-validate "$prefix"/share/applications/*.desktop || fail "desktop-file-validate"
appstreamcli validate-tree --no-net "$prefix" || fail "appstreamcli validate-tree"
for metainfo in "$prefix"/share/metainfo/*.metainfo.xml; do
  appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate $metainfo"
done

for desktop in "$prefix"/share/applications/*.desktop; do
  id="$(basename "$desktop" .desktop)"
  exec_line="$(key "$desktop" Exec)"
  [[ -x "$prefix/$programs/$(exec_program "$exec_line")" ]] || fail "$id: Exec=$exec_line is not an installed program"
  [[ "$(key "$desktop" Icon)" == "$id" ]] || fail "$id: Icon is not $id"
  # A launcher has no terminal to show how the program ended: it holds the
  # last screen.
  [[ "$exec_line" == "env ORVEX_HOLD=1 $(exec_program "$exec_line")" ]] ||
    fail "$id: Exec=$exec_line does not hold the last screen (env ORVEX_HOLD=1)"
  # Both launchers go among the games in a desktop's menu.
  [[ "$(key "$desktop" Categories)" == "Game;Amusement;" ]] ||
    fail "$id: Categories=$(key "$desktop" Categories), not Game;Amusement;"
  grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" \
    "$prefix/share/metainfo/$id.metainfo.xml" || fail "$id: metainfo does not launch $id.desktop"
  for size in 48 128 256; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
    read -r format geometry colours < <(identify -format '%m %wx%h %k\n' "$icon")
    [[ "$format $geometry" == "PNG ${size}x${size}" ]] || fail "$icon: $format $geometry"
    (( colours >= 4 )) || fail "$icon shows no picture ($colours colours)"
  done
done

for page in "$prefix"/share/man/man6/*.6.gz; do
  warnings="$(zcat "$page" | LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z 2>&1)"
  [[ -z "$warnings" ]] || fail "$page: $warnings"
done
if zgrep -lE '@[A-Z_]+@' "$prefix"/share/man/man6/* "$prefix"/share/metainfo/*; then
  fail "unreplaced @VARIABLE@ in the files above"
fi

# Every document names the version being built.
version="$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")"
[[ -n "$version" ]] || fail "cannot read the build's version"
zcat "$prefix/$docs/changelog.gz" | head -n1 | grep -q "^$package ($version) " ||
  fail "the changelog's latest entry is not $version"
for metainfo in "$prefix"/share/metainfo/*.metainfo.xml; do
  grep -qE "<release version=\"$version\" date=\"[0-9]{4}-[0-9]{2}-[0-9]{2}\"/>" "$metainfo" ||
    fail "$metainfo: no release $version with a date"
done
for page in "$prefix"/share/man/man6/*.6.gz; do
  zcat "$page" | head -n1 | grep -qE "^\.TH [A-Z]+ 6 \"[A-Z][a-z]+ [0-9]{4}\" \"$package $version\" " ||
    fail "$page: its heading names no date or not $package $version"
done
echo "PASS"
