#!/usr/bin/env bash
# `cpack -G DEB` packages the tree `cmake --install --prefix /usr` installs,
# with the programs in games/ as Debian's games are (on Debian's PATH, where
# the launchers find them by name) and lintian's overrides: dpkg-deb -x gives
# those files, the programs stripped and the rest byte for byte, owned by
# root with the usual modes; the control fields name a maintainer and the
# shared libraries the programs need; lintian finds no error or warning.
#   deb_package.sh BUILD_DIR
set -euo pipefail
build="$(cd "$1" && pwd)"
source "$build/tests/install/layout.sh"
source "$(dirname "${BASH_SOURCE[0]}")/desktop_entry.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1) ||
  fail "cpack: $(cat "$work/cpack.log")"
debs=("$work"/package/*.deb)
[[ ${#debs[@]} -eq 1 && -f "${debs[0]}" ]] || fail "no single .deb: ${debs[*]}"
deb="${debs[0]}"
echo "package: $(basename "$deb")"

DESTDIR="$work/installed" cmake --install "$build" --prefix /usr >/dev/null
dpkg-deb -x "$deb" "$work/unpacked"
list() { (cd "$1" && find . -type f -printf '%P\n' | LC_ALL=C sort); }
overrides="usr/share/lintian/overrides/$package"
# in_package FILE: where the package holds an installed file.
in_package() { echo "${1/#usr\/$programs\//usr/$package_programs/}"; }
diff -u <({ list "$work/installed" | while read -r file; do in_package "$file"; done; echo "$overrides"; } | LC_ALL=C sort) \
        <(list "$work/unpacked") || fail "the package holds other files"
while read -r file; do
  packaged="$(in_package "$file")"
  if [[ "$file" == usr/$programs/* ]]; then
    [[ "$(head -c4 "$work/unpacked/$packaged" | od -An -c | tr -d ' ')" == '177ELF' ]] || fail "$packaged is no program"
  else
    cmp "$work/installed/$file" "$work/unpacked/$packaged" || fail "$packaged differs"
  fi
done < <(list "$work/installed")

# Owners and modes as dpkg will install them.
while read -r mode owner _ _ _ path; do
  [[ "$owner" == root/root ]] || fail "$path owned by $owner"
  case "$mode $path" in
    "-rwxr-xr-x ./usr/$package_programs/"*|drwxr-xr-x\ *|-rw-r--r--\ ./usr/share/*) ;;
    *) fail "$path has mode $mode" ;;
  esac
done < <(dpkg-deb -c "$deb")

# The launchers start programs the package holds where PATH finds them.
for desktop in "$work"/unpacked/usr/share/applications/*.desktop; do
  program="$(exec_program "$(key "$desktop" Exec)")"
  [[ -x "$work/unpacked/usr/$package_programs/$program" ]] ||
    fail "$(basename "$desktop"): $program is not in /usr/$package_programs"
done

field() { dpkg-deb -f "$deb" "$1"; }
[[ "$(field Package)" == "$package" ]] || fail "Package: $(field Package)"
[[ "$(field Section)" == games ]] || fail "Section: $(field Section)"
[[ -n "$(field Maintainer)" ]] || fail "Maintainer: $(field Maintainer)"
[[ -n "$(field Description)" ]] || fail "no Description"
depends="$(field Depends)"
for library in libsdl2-2.0-0 libpng16-16 libc6; do
  [[ "$depends" == *"$library"* ]] || fail "Depends lacks $library: $depends"
done
echo "Depends: $depends"

# Debian's checker: every hint shown, the overridden ones too (their reasons
# are in packaging/lintian-overrides); any error or warning not overridden
# fails. With --show-overrides lintian fails on overridden ones as well, so
# the verdict is a run of its own.
lintian --display-info --display-experimental --pedantic --show-overrides "$deb" >"$work/lintian.log" 2>&1 || true
grep -v '^running with root privileges' "$work/lintian.log" || true
status=0
lintian --display-info --display-experimental --pedantic --fail-on error,warning "$deb" >/dev/null 2>&1 || status=$?
(( status == 0 )) || fail "lintian: status $status"
echo "PASS"
