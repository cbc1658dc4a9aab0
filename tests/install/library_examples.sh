#!/usr/bin/env bash
# The installed library as others use it: the examples built out of the
# tree against `cmake --install`'s library alone, once with pkg-config's
# flags and once through find_package(OrvexGraphics), each run headless
# with the same keys as the tree's own build of it: the same output and the
# same picture, and a picture that shows what the example draws. The
# shared objects carry their versioned soname and no run path.
#   library_examples.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build="$(cd "$1" && pwd)"
source_dir="$(cd "$2" && pwd)"
source "$build/tests/install/layout.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix="$work/prefix"
for component in library development; do
  cmake --install "$build" --prefix "$prefix" --component "$component" >/dev/null
done
[[ ! -e "$prefix/bin" && ! -e "$prefix/share/orvex" ]] || fail "the library's components hold the programs or their data"
for library in liborvex-graphics liborvex-graphics-headless; do
  object="$prefix/$libraries/$library.so.1"
  [[ -L "$prefix/$libraries/$library.so" && -f "$object" && -f "$prefix/$libraries/$library.a" ]] || fail "$library is not installed whole"
  dynamic="$(readelf -d "$object")"
  grep -q "(SONAME).*\[$library.so.1\]" <<<"$dynamic" || fail "$library: no soname $library.so.1"
  ! grep -qE '\((RPATH|RUNPATH)\)' <<<"$dynamic" || fail "$library has a run path"
done

# A sanitized build's library needs the sanitizers in what links it too.
sanitize=()
# (grep reads all of nm's output: an early exit would fail the pipe.)
if nm "$prefix/$libraries/liborvex-graphics-headless.a" | grep ' U __asan_init' >/dev/null; then
  sanitize=(-fsanitize=address,undefined)
fi

# name keys: how each example is run, and what it must print. paint draws
# a square with the mouse, picks colour 12 from the palette and fills it.
paint_keys='@frame=5 <move=100,100> <press> @frame=8 <move=300,100> @frame=11 <move=300,300>
  @frame=14 <move=100,300> @frame=15 <move=100,100> @frame=16 <release> @frame=17 <move=500,460> @frame=18 <press>
  @frame=19 <release> @frame=20 f @frame=21 <move=200,250> @frame=22 <press> @frame=23 <release> @frame=40 #27'
declare -A keys=([board_menu]='3' [copper_bars]='@frame=30 x' [vector_sign]='@frame=5 x' [paint]="$paint_keys")
declare -A prints=([board_menu]='Opening Online games...' [copper_bars]='30 retraces of copper.' [vector_sign]=''
                   [paint]='')
declare -A sources=([board_menu]=board_menu.cpp [copper_bars]=copper_bars.cpp [vector_sign]=vector_sign.cpp
                    [paint]=paint.c)

mkdir -p "$work/pkg-config" "$work/run"
export PKG_CONFIG_PATH="$prefix/$libraries/pkgconfig"
for example in "${!keys[@]}"; do
  for module in orvex-graphics orvex-graphics-headless; do
    suffix=""; [[ $module == *-headless ]] && suffix="-headless"
    compiler=(c++ -std=c++20)
    [[ ${sources[$example]} == *.c ]] && compiler=(cc -std=c99 -pedantic)
    # shellcheck disable=SC2046
    "${compiler[@]}" "${sanitize[@]}" -Wall -Wextra -Werror "$source_dir/examples/$example/${sources[$example]}" \
        $(pkg-config --cflags --libs "$module") -Wl,-rpath,"$prefix/$libraries" \
        -o "$work/pkg-config/$example$suffix" || fail "$example does not build with $module's flags"
  done
done
# The static archive, with pkg-config's flags for static linking: found
# before the shared objects in a folder that holds the archives alone.
mkdir -p "$work/archives" "$work/static"
cp "$prefix/$libraries"/liborvex-graphics*.a "$work/archives/"
# shellcheck disable=SC2046
c++ -std=c++20 "${sanitize[@]}" "$source_dir/examples/copper_bars/copper_bars.cpp" -L"$work/archives" \
    $(pkg-config --static --cflags --libs orvex-graphics-headless) -o "$work/static/copper_bars-headless" ||
  fail "copper_bars does not build with the static archive"
! readelf -d "$work/static/copper_bars-headless" | grep -q 'liborvex' || fail "the static build needs the shared object"
(cd "$work" && "$work/static/copper_bars-headless" --keys '@frame=30 x' >"$work/static.out") ||
  fail "the static build ended with status $?"
grep -qF '30 retraces of copper.' "$work/static.out" || fail "the static build did not read its keys: $(cat "$work/static.out")"
cmake -S "$source_dir/examples" -B "$work/find-package" -DCMAKE_PREFIX_PATH="$prefix" \
      -DCMAKE_C_FLAGS="${sanitize[*]}" -DCMAKE_CXX_FLAGS="${sanitize[*]}" >"$work/cmake.log" 2>&1 ||
  fail "find_package: $(cat "$work/cmake.log")"
cmake --build "$work/find-package" -j4 >>"$work/cmake.log" 2>&1 || fail "the examples' own build: $(cat "$work/cmake.log")"

cp "$build/bin/modern.fon" "$work/run/"
cd "$work/run"
for example in "${!keys[@]}"; do
  for way in tree pkg-config find-package; do
    case $way in
      tree) program="$build/bin/$example-headless" ;;
      *) program="$work/$way/$example-headless" ;;
    esac
    snap=(--snap-key 1:"$way-$example.png")
    [[ $example == paint ]] && snap=(--snap-frame 30:"$way-$example.png")
    "$program" --keys "${keys[$example]}" "${snap[@]}" >"$way-$example.out" ||
      fail "$example ($way) ended with status $?"
    [[ -z "${prints[$example]}" ]] || grep -qF -- "${prints[$example]}" "$way-$example.out" || fail "$example ($way) printed: $(cat "$way-$example.out")"
  done
  for way in pkg-config find-package; do
    cmp -s "tree-$example.out" "$way-$example.out" || fail "$example ($way) printed otherwise than the tree's"
    differ="$(compare -metric AE "tree-$example.png" "$way-$example.png" null: 2>&1 || true)"
    [[ "$differ" == 0 ]] || fail "$example ($way): $differ pixels differ from the tree's"
  done
done

# A period C source with the period's own headers, built as C and as C++
# with the install's pkg-config flags alone.
CC=cc CXX=c++ bash "$source_dir/tests/compat/c_program.sh" "$(pkg-config --cflags orvex-graphics-headless) ${sanitize[*]}" \
  "$(pkg-config --libs orvex-graphics-headless) -Wl,-rpath,$prefix/$libraries ${sanitize[*]}" "$work/compat" >/dev/null ||
  fail "the period C source does not build or pass against the install"

# What each picture must show: the colours it draws in, by count of pixels.
colours() { convert "$1" -format %c histogram:info:- | wc -l; }
(( $(colours tree-copper_bars.png) == 32 )) || fail "copper_bars shows $(colours tree-copper_bars.png) colours, not the 32 of its mirrored ramp"
(( $(colours tree-vector_sign.png) == 5 )) || fail "vector_sign shows $(colours tree-vector_sign.png) colours, not its 5"
(( $(colours tree-board_menu.png) == 2 )) || fail "board_menu shows $(colours tree-board_menu.png) colours, not 2"
# paint: the square filled with entry 12 (light red in its palette) inside
# its outline, the canvas around it as it was.
pixel() { convert "$1" -format "%[pixel:p{$2}]" info:-; }
[[ "$(pixel tree-paint.png 200,200)" == "srgb(255,85,85)" ]] || fail "paint did not fill the square in its light red"
[[ "$(pixel tree-paint.png 200,350)" == "$(pixel tree-paint.png 20,20)" ]] || fail "paint filled past the square"
[[ "$(pixel tree-paint.png 200,200)" != "$(pixel tree-paint.png 20,20)" ]] || fail "paint's square is the canvas' colour"
echo "PASS"
