#!/usr/bin/env bash
# `cpack -G DEB` packages the tree `cmake --install --prefix /usr` installs
# in three packages: the programs' (in games/ as Debian's games are, on
# Debian's PATH, where the launchers find them by name, with lintian's
# overrides), the library's shared objects and its development files, each
# with its own copyright and changelog. dpkg-deb -x of the three gives those
# files, each in one package, the programs and libraries stripped and the
# rest byte for byte, owned by root with the usual modes; the control fields
# name a maintainer, a section and what each needs; the library package
# says which package provides its sonames and runs no maintainer script;
# lintian finds no error or warning in any.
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
names=("$package" "$library_package" "$dev_package")
deb_of() { echo "$work/package/${1}_${version}_$(dpkg --print-architecture).deb"; }
for name in "${names[@]}"; do
  [[ -f "$(deb_of "$name")" ]] || fail "no package $name: $(ls "$work/package")"
done
(( $(find "$work/package" -maxdepth 1 -name '*.deb' | wc -l) == 3 )) || fail "other packages: $(ls "$work/package")"

DESTDIR="$work/installed" cmake --install "$build" --prefix /usr >/dev/null
list() { (cd "$1" && find . -type f -printf '%P\n' | LC_ALL=C sort); }
for name in "${names[@]}"; do
  dpkg-deb -x "$(deb_of "$name")" "$work/unpacked-$name"
  dpkg-deb -x "$(deb_of "$name")" "$work/unpacked"
done
duplicated="$(for name in "${names[@]}"; do list "$work/unpacked-$name"; done | LC_ALL=C sort | uniq -d)"
[[ -z "$duplicated" ]] || fail "files in more than one package: $duplicated"
# What the packages hold beside the installed tree: the overrides, and the
# library packages' own documents.
package_only() {
  echo "usr/share/lintian/overrides/$package"
  for name in "$library_package" "$dev_package"; do
    printf 'usr/share/doc/%s/%s\n' "$name" copyright "$name" changelog.gz
  done
}
# in_package FILE: where the packages hold an installed file.
in_package() { echo "${1/#usr\/$programs\//usr/$package_programs/}"; }
diff -u <({ list "$work/installed" | while read -r file; do in_package "$file"; done; package_only; } | LC_ALL=C sort) \
        <(list "$work/unpacked") || fail "the packages hold other files"
while read -r file; do
  packaged="$(in_package "$file")"
  case "$file" in
    usr/$programs/*|usr/$libraries/*.so.*)
      [[ "$(head -c4 "$work/unpacked/$packaged" | od -An -c | tr -d ' ')" == '177ELF' ]] || fail "$packaged is no ELF object" ;;
    usr/$libraries/*.a)
      [[ "$(head -c7 "$work/unpacked/$packaged")" == '!<arch>' ]] || fail "$packaged is no archive" ;;
    *) cmp "$work/installed/$file" "$work/unpacked/$packaged" || fail "$packaged differs" ;;
  esac
done < <(list "$work/installed")
for name in "$library_package" "$dev_package"; do
  for document in copyright changelog.gz; do
    cmp "$work/installed/usr/$docs/$document" "$work/unpacked/usr/share/doc/$name/$document" ||
      fail "$name: $document differs"
  done
done
# The link names: the soname in the library package, the development name
# beside the headers.
for library in liborvex-graphics liborvex-graphics-headless; do
  [[ "$(readlink "$work/unpacked-$library_package/usr/$libraries/$library.so.1")" == "$library.so.$version" ]] ||
    fail "$library_package: no $library.so.1"
  [[ "$(readlink "$work/unpacked-$dev_package/usr/$libraries/$library.so")" == "$library.so.1" ]] ||
    fail "$dev_package: no $library.so"
done

# Owners and modes as dpkg will install them.
for name in "${names[@]}"; do
  while read -r mode owner _ _ _ path _; do
    [[ "$owner" == root/root ]] || fail "$path owned by $owner"
    case "$mode $path" in
      "-rwxr-xr-x ./usr/$package_programs/"*|drwxr-xr-x\ *|-rw-r--r--\ ./usr/share/*) ;;
      "-rw-r--r-- ./usr/$libraries/"*|"lrwxrwxrwx ./usr/$libraries/"*|"-rw-r--r-- ./usr/include/"*) ;;
      *) fail "$path has mode $mode" ;;
    esac
  done < <(dpkg-deb -c "$(deb_of "$name")")
done

# The launchers start programs the package holds where PATH finds them.
for desktop in "$work/unpacked-$package"/usr/share/applications/*.desktop; do
  program="$(exec_program "$(key "$desktop" Exec)")"
  [[ -x "$work/unpacked-$package/usr/$package_programs/$program" ]] ||
    fail "$(basename "$desktop"): $program is not in /usr/$package_programs"
done

# name section needs...: each package's control fields.
while read -r name section needs; do
  deb="$(deb_of "$name")"
  field() { dpkg-deb -f "$deb" "$1"; }
  [[ "$(field Package)" == "$name" ]] || fail "Package: $(field Package)"
  [[ "$(field Section)" == "$section" ]] || fail "$name: Section: $(field Section)"
  [[ -n "$(field Maintainer)" ]] || fail "$name: Maintainer: $(field Maintainer)"
  [[ "$(field Description)" == *$'\n'* ]] || fail "$name: no extended Description"
  depends="$(field Depends)"
  for library in $needs; do
    [[ "$depends" == *"${library//+/ }"* ]] || fail "$name: Depends lacks ${library//+/ }: $depends"
  done
  echo "$name Depends: $depends"
done <<LIST
$package games libsdl2-2.0-0 libpng16-16 libc6
$library_package libs libsdl2-2.0-0 libpng16-16 libc6
$dev_package libdevel $library_package+(=+$version) libsdl2-dev libpng-dev
LIST
control="$work/control"
dpkg-deb -e "$(deb_of "$library_package")" "$control"
[[ ! -e "$control/postinst" && ! -e "$control/postrm" ]] || fail "$library_package runs maintainer scripts"
grep -qx 'activate-noawait ldconfig' "$control/triggers" || fail "$library_package has no ldconfig trigger"
for library in liborvex-graphics liborvex-graphics-headless; do
  grep -qxF "$library 1 $library_package (>= $version)" "$control/shlibs" || fail "$library_package: shlibs lacks $library"
done

# Debian's checker: every hint shown, the overridden ones too (their reasons
# are in packaging/lintian-overrides); any error or warning not overridden
# fails. With --show-overrides lintian fails on overridden ones as well, so
# the verdict is a run of its own.
for name in "${names[@]}"; do
  deb="$(deb_of "$name")"
  lintian --display-info --display-experimental --pedantic --show-overrides "$deb" >"$work/lintian.log" 2>&1 || true
  grep -v '^running with root privileges' "$work/lintian.log" || true
  status=0
  lintian --display-info --display-experimental --pedantic --fail-on error,warning "$deb" >/dev/null 2>&1 || status=$?
  (( status == 0 )) || fail "lintian: $name: status $status"
done
echo "PASS"
