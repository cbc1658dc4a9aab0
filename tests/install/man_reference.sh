#!/usr/bin/env bash
# The library's reference, packaging/orvex-graphics.3: every header of the
# public face is in its synopsis, every function a header declares is in the
# synopsis and described after it (so a new call without a reference fails),
# and the page formats without a warning the way lintian and the install
# test run man and groff on it, its whatis entry parsing.
#   man_reference.sh SOURCE_DIR
set -euo pipefail
source_dir="$(cd "$1" && pwd)"
page="$source_dir/packaging/orvex-graphics.3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failed=0
complain() { echo "FAIL: $*" >&2; failed=1; }

# The synopsis, and everything after it.
sed -n '/^\.SH SYNOPSIS/,/^\.SH /p' "$page" >"$work/synopsis"
sed -n '/^\.SH DESCRIPTION/,$p' "$page" >"$work/described"
[[ -s "$work/synopsis" && -s "$work/described" ]] || { echo "FAIL: $page has no SYNOPSIS or DESCRIPTION" >&2; exit 1; }

# A declaration's name: the identifier before the first "(" of a line, with
# a type before it and no "=" (an initialiser) on the way; comments and
# preprocessor lines are left out first.
declared_functions() {
  perl -0pe 's{/\*.*?\*/}{}gs; s{//[^\n]*}{}g' "$1" | sed -e '/^[[:space:]]*#/d' |
    sed -nE 's/^[[:space:]]*[^=(]*[[:alnum:]_>*&][[:space:]*&]+([A-Za-z_][[:alnum:]_]*)[[:space:]]*\(.*/\1/p' |
    grep -vxE 'return|if|while|for|switch|sizeof|decltype|static_assert' | sort -u
}

# Every header under include/orvex/, as programs include it: <orvex/NAME.h>,
# and the period's own headers of compat/ (on the include path) by their
# own names.
count=0
face="$source_dir/graphics/include/orvex"
while read -r relative; do
  header="$face/$relative"
  name="orvex/$relative"
  [[ "$relative" == compat/* ]] && name="${relative#compat/}"
  grep -qF "#include <$name>" "$work/synopsis" || complain "<$name> is not in the synopsis"
  while read -r function; do
    count=$((count + 1))
    grep -qE "(^|[^[:alnum:]_])$function\(" "$work/synopsis" || complain "$function (<$name>) is not in the synopsis"
    grep -qE "(^|[^[:alnum:]_])$function\(" "$work/described" || complain "$function (<$name>) is not described"
  done < <(declared_functions "$header")
done < <(cd "$face" && find . -name '*.h' -printf '%P\n' | LC_ALL=C sort)
# The extraction itself: the face declares dozens of calls.
(( count >= 40 )) || complain "only $count functions found in the headers: the extraction is broken"

# Formatted as the installed page will be: the build fills in @VARIABLES@.
sed -E 's/@[A-Z_]+@/1/g' "$page" >"$work/orvex-graphics.3"
for width in 80 120; do
  warnings="$(cd "$work" && env -i PATH="$PATH" LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=$width \
    man --warnings -E UTF-8 -l -Tutf8 -Z orvex-graphics.3 2>&1 >/dev/null)" || complain "man failed"
  [[ -z "$warnings" ]] || complain "man --warnings at width $width: $warnings"
done
warnings="$(LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z "$work/orvex-graphics.3" 2>&1)" || complain "groff failed"
[[ -z "$warnings" ]] || complain "groff -ww: $warnings"
whatis="$(env -i PATH="$PATH" LC_ALL=C.UTF-8 lexgrog "$work/orvex-graphics.3" 2>&1)" || complain "lexgrog: $whatis"
[[ "$whatis" == *'"orvex-graphics - '* ]] || complain "lexgrog reads the whatis entry as: $whatis"

(( failed == 0 )) || exit 1
echo "PASS ($count functions)"
