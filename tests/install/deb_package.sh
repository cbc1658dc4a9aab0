#!/usr/bin/env bash
# `cpack -G DEB` packages the same tree `cmake --install --prefix /usr`
# installs: dpkg-deb -x gives the same files, the programs stripped and the
# rest byte for byte, owned by root with the usual modes; the control fields
# name a maintainer and the shared libraries the programs need.
#   deb_package.sh BUILD_DIR
set -euo pipefail
build="$(cd "$1" && pwd)"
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
diff -u <(list "$work/installed") <(list "$work/unpacked") || fail "the package holds other files"
while read -r file; do
  if [[ "$file" == usr/bin/* ]]; then
    [[ "$(head -c4 "$work/unpacked/$file" | od -An -c | tr -d ' ')" == '177ELF' ]] || fail "$file is no program"
  else
    cmp "$work/installed/$file" "$work/unpacked/$file" || fail "$file differs"
  fi
done < <(list "$work/installed")

# Owners and modes as dpkg will install them.
while read -r mode owner _ _ _ path; do
  [[ "$owner" == root/root ]] || fail "$path owned by $owner"
  case "$mode $path" in
    -rwxr-xr-x\ ./usr/bin/*|drwxr-xr-x\ *|-rw-r--r--\ ./usr/share/*) ;;
    *) fail "$path has mode $mode" ;;
  esac
done < <(dpkg-deb -c "$deb")

field() { dpkg-deb -f "$deb" "$1"; }
[[ "$(field Package)" == orvex ]] || fail "Package: $(field Package)"
[[ -n "$(field Maintainer)" ]] || fail "no Maintainer"
[[ -n "$(field Description)" ]] || fail "no Description"
depends="$(field Depends)"
for library in libsdl2-2.0-0 libpng16-16 libc6; do
  [[ "$depends" == *"$library"* ]] || fail "Depends lacks $library: $depends"
done
echo "Depends: $depends"
echo "PASS"
