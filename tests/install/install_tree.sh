#!/usr/bin/env bash
# `cmake --install` into a scratch prefix: exactly the expected files; the
# .desktop files and AppStream metainfo pass their validators and name each
# other, the installed programs and icons; the icons have their sizes and
# show a picture; the man pages format without warnings.
#   install_tree.sh BUILD_DIR
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$(cd "$1" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
(cd "$prefix" && find . -type f -printf '%P\n' | LC_ALL=C sort) >"$work/files"
LC_ALL=C sort "$here/expected_files.txt" | diff -u - "$work/files" || fail "installed files differ"
for program in appgen bbsintro; do
  [[ -x "$prefix/bin/$program" ]] || fail "bin/$program is not executable"
done

desktop-file-validate "$prefix"/share/applications/*.desktop || fail "desktop-file-validate"
appstreamcli validate-tree --no-net "$prefix" || fail "appstreamcli validate-tree"
for metainfo in "$prefix"/share/metainfo/*.metainfo.xml; do
  appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate $metainfo"
done

# key FILE KEY: the value of KEY in a .desktop file.
key() { sed -n "s/^$2=//p" "$1"; }
for desktop in "$prefix"/share/applications/*.desktop; do
  id="$(basename "$desktop" .desktop)"
  exec_line="$(key "$desktop" Exec)"
  [[ -x "$prefix/bin/$exec_line" ]] || fail "$id: Exec=$exec_line is not an installed program"
  [[ "$(key "$desktop" Icon)" == "$id" ]] || fail "$id: Icon is not $id"
  grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" \
    "$prefix/share/metainfo/$id.metainfo.xml" || fail "$id: metainfo does not launch $id.desktop"
  for size in 48 128 256; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
    read -r format geometry colours < <(identify -format '%m %wx%h %k\n' "$icon")
    [[ "$format $geometry" == "PNG ${size}x${size}" ]] || fail "$icon: $format $geometry"
    (( colours >= 4 )) || fail "$icon shows no picture ($colours colours)"
  done
done

for page in "$prefix"/share/man/man6/*.6; do
  warnings="$(LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z "$page" 2>&1)"
  [[ -z "$warnings" ]] || fail "$page: $warnings"
done
if grep -lE '@[A-Z_]+@' "$prefix"/share/man/man6/* "$prefix"/share/metainfo/*; then
  fail "unreplaced @VARIABLE@ in the files above"
fi
echo "PASS"
