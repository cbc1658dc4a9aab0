#!/bin/bash
# Builds tests/compat/period_program.c as C (and as C++) against the
# compatibility headers and links it with the layer's headless library,
# then runs it with its keys. Arguments: the compile flags and the link
# flags, each one word list (pkg-config's --cflags and --libs, or the
# build tree's own), and a scratch directory. CC and CXX choose the
# compilers.
set -euo pipefail
cflags=$1
libs=$2
work=$3
source=$(dirname "$0")/period_program.c
mkdir -p "$work"
# shellcheck disable=SC2086
"${CC:-gcc}" -x c -std=c99 -Wall -Wextra -Werror -pedantic $cflags -c "$source" -o "$work/period_c.o"
# shellcheck disable=SC2086
"${CXX:-g++}" -x c++ -std=c++20 -Wall -Wextra -Werror $cflags -c "$source" -o "$work/period_cxx.o"
for kind in c cxx; do
    # shellcheck disable=SC2086
    "${CC:-gcc}" "$work/period_$kind.o" -o "$work/period_$kind" $libs
    "$work/period_$kind" --keys 'a <up> <down>' > "$work/out_$kind.txt" || { cat "$work/out_$kind.txt"; exit 1; }
    grep -qx 'aall checks passed' "$work/out_$kind.txt" || { cat "$work/out_$kind.txt"; exit 1; }
done
echo "C and C++ builds pass"
