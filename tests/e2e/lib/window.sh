# The window tests' helpers, sourced after lib/xvfb.sh and with $bin set to
# the programs' directory. Like xvfb.sh's, they act on the window $wid and
# wait on what they need through wait_until.

helpers="$bin/../tests"
# The bytes the programs must keep, as every kind of test reads them.
expected="$bin/../tests/expected"
# Where the tests keep pictures for a person to look at (keep_shot).
shots="$bin/../e2e"

# xvfb.sh's clean-up, and an xtrace left running.
xtrace_pid=""
window_cleanup() {
  [[ -n "$xtrace_pid" ]] && kill "$xtrace_pid" 2>/dev/null || true
  cleanup
}
trap window_cleanup EXIT

# restart_xvfb [WxH]: ends the X server started before, if any, and starts
# another (start_xvfb's screen size unless given).
restart_xvfb() {
  [[ -n "$xvfb_pid" ]] && stop_xvfb
  start_xvfb "$@"
}

# font_dir DIR: makes DIR, holding a link to the build's modern.fon, for a
# program to run in: it reads its font from the current directory, and the
# test can check what else it leaves there.
font_dir() {
  mkdir "$1"
  ln -s "$bin/modern.fon" "$1/modern.fon"
}

# start_xvfb_in bin|run [WxH]: start_xvfb, then enters the directory the
# programs run in: "bin", their own (which holds modern.fon), or "run", a
# scratch font_dir, $run.
start_xvfb_in() {
  start_xvfb "${@:2}"
  case "$1" in
    bin) cd "$bin" ;;
    run) run="$work/run"; font_dir "$run"; cd "$run" ;;
    *) fail "start_xvfb_in: no directory \"$1\"" ;;
  esac
}

# keep_shot FILE NAME: copies the picture to $shots/NAME.
keep_shot() {
  mkdir -p "$shots"
  cp "$1" "$shots/$2"
}

# end_program PROGRAM LIMIT [PRESS]: ends the program as its user does
# (a key ends the intro, Up and Enter take appgen through its credits) with
# PRESS (press unless given), and waits up to LIMIT seconds for it to end.
end_program() {
  local press="${3:-press}"
  if [[ "$1" == bbsintro ]]; then "$press" space; else "$press" Up Return; fi
  await_exit "$2" "$1 did not end"
}

# await_app_window: sets $wid to the program's mapped window once there is
# one.
await_app_window() { await_window --pid "$app_pid"; }

# start_shown W H COMMAND [ARG...]: start_app, then moves the program's
# window to the screen's corner, sizes it W x H and waits until it shows a
# picture ($work/shown.png).
start_shown() {
  local w="$1" h="$2"
  shift 2
  start_app "$@"
  await_app_window
  xdotool windowmove "$wid" 0 0
  size_window "$w" "$h"
  await_picture "$work/shown.png" not_blank
}

# press KEY...: focuses $wid and presses the keys as a keyboard does.
press() {
  focus_window
  xdotool key --delay 80 "$@"
}

# type_into TEXT: types the text into $wid.
type_into() {
  focus_window
  xdotool type --delay 80 "$1"
}

# type_script FILE: types a key script (the headless variants' --keys form:
# words, <key> names, #N for a byte of code page 437) into $wid, a key at a
# time at a steady pace. Its #N characters must be on the keyboard before
# the program starts: on a key of their own (script_keyboard), or on AltGr
# with the key altgr_keys names (a layout with them, as weston.sh's).
declare -A x_keys=([enter]=Return [esc]=Escape [bs]=BackSpace [tab]=Tab [space]=space
                   [up]=Up [down]=Down [left]=Left [right]=Right)
declare -A altgr_keys=()
type_script() {
  local tokens token name keysym
  read -r -d '' -a tokens <"$1" || true
  focus_window
  for token in "${tokens[@]}"; do
    case "$token" in
      '<'*'>')
        name="${token:1:-1}"
        [[ -n "${x_keys[$name]:-}" ]] || fail "no X key for $token"
        xdotool key --delay 80 "${x_keys[$name]}" ;;
      '#'*)
        if [[ -n "${altgr_keys[${token:1}]:-}" ]]; then
          xdotool key --delay 80 "ISO_Level3_Shift+${altgr_keys[${token:1}]}"
          continue
        fi
        keysym="$(character_keysym "${token:1}")"
        [[ -n "${keyboard_keysyms[$keysym]:-}" ]] || fail "$token is not on the keyboard (script_keyboard)"
        xdotool key --delay 80 "$keysym" ;;
      *) xdotool type --delay 80 "$token" ;;
    esac
  done
}

# script_keyboard FILE: puts each #N character of the key script on a key
# that has none, as a keyboard that has the character would. The program
# must start after it: it reads the keyboard's layout when it starts.
# (xdotool would bind a key only while it presses it, and the program would
# look the key up after the binding is gone.)
declare -A keyboard_keysyms=()
script_keyboard() {
  local tokens token keysym free
  read -r -d '' -a tokens <"$1" || true
  for token in "${tokens[@]}"; do
    [[ "$token" == '#'* ]] || continue
    keysym="$(character_keysym "${token:1}")"
    [[ -n "${keyboard_keysyms[$keysym]:-}" ]] && continue
    # The lowest keycode, 8, stands for no key: typed after another key,
    # its character is lost.
    free="$(xmodmap -pke | awk 'NF == 3 && $1 == "keycode" && $2 > 8 && !found { print $2; found = 1 }')"
    [[ -n "$free" ]] || fail "no free key for $token"
    xmodmap -e "keycode $free = $keysym"
    keyboard_keysyms[$keysym]=$free
  done
}

# character_keysym BYTE: the X keysym of the character that the byte of
# code page 437 shows, as U and its code point.
character_keysym() {
  (( $1 >= 32 )) || fail "no X key types byte $1"
  printf 'U%04X' "0x$(printf "\\$(printf %03o "$1")" | iconv -f CP437 -t UTF-32BE | od -An -tx1 | tr -d ' \n')"
}

# size_window W H: resizes $wid and waits until the X server has it so.
size_window() {
  xdotool windowsize "$wid" "$1" "$2"
  has_size() { [[ "$(xdotool getwindowgeometry "$wid" | sed -n 's/^ *Geometry: //p')" == "$1x$2" ]]; }
  wait_until "window $wid did not become $1x$2" has_size "$1" "$2"
}

# colours_of FILE: the number of pixels of each colour, "COUNT #RRGGBB" lines.
colours_of() { convert "$1" -format '%c' histogram:info:- | sed -n 's/^ *\([0-9]*\):.*\(#[0-9A-F]\{6\}\).*/\1 \2/p'; }

# pixels_of FILE COLOUR [X Y W H]: how many pixels of FILE are exactly
# COLOUR (#RRGGBB), in the whole picture or in the box given in 640x480
# screen pixels, whatever the picture's scale.
pixels_of() {
  local file="$1" w h
  if (($# > 2)); then
    read -r w h < <(convert "$1" -format '%w %h' info:)
    file="$work/box.png"
    convert "$1" -crop "$((w * $5 / 640))x$((h * $6 / 480))+$((w * $3 / 640))+$((h * $4 / 480))" +repage "$file"
  fi
  colours_of "$file" | awk -v c="$2" '$2 == c { n = $1 } END { print n + 0 }'
}

# colours_in FILE: the number of distinct colours in an image.
colours_in() { convert "$1" -format '%k' info:; }

# not_blank FILE: at least 8 colours: neither a cleared nor an unpainted
# window.
not_blank() { (($(colours_in "$1") >= 8)); }

# same_picture A B: the two images are the same pixel for pixel.
same_picture() { [[ "$(compare -metric AE "$1" "$2" null: 2>&1 || true)" == 0 ]]; }

# await_shot SHOT WHAT FILE TEST...: takes shots by SHOT FILE until
# TEST... FILE holds; WHAT names what is shot in the failure.
await_shot() {
  local shot="$1" what="$2" file="$3"
  shift 3
  shot_passes() { "$shot" "$file" && "$@" "$file"; }
  wait_until "$what never showed what \"$*\" looks for" shot_passes "$@"
}

# await_picture FILE TEST...: takes screenshots of $wid into FILE until
# TEST... FILE holds.
await_picture() { await_shot window_shot "the window" "$@"; }

# await_still FILE: takes screenshots of $wid until two in a row are the
# same and not blank, the second left in FILE: the picture once drawn.
await_still() {
  local file="$1" previous="$work/still-previous.png"
  window_shot "$previous"
  settled() {
    window_shot "$file"
    if not_blank "$file" && same_picture "$previous" "$file"; then return 0; fi
    mv "$file" "$previous"
    return 1
  }
  wait_until "the window's picture never settled" settled
}

# close_window: the close request a window manager sends to $wid.
close_window() { "$helpers/send_close" "$wid"; }

# measure_cpu LABEL SECONDS: prints the program's share of one core over
# that long, from the scheduler's nanosecond count. A figure for the log,
# not a pass mark.
measure_cpu() {
  local t0 t1 s0 s1
  t0="$(awk '{ print $1 }' "/proc/$app_pid/schedstat")"; s0="$(date +%s.%N)"
  sleep "$2"
  t1="$(awk '{ print $1 }' "/proc/$app_pid/schedstat")"; s1="$(date +%s.%N)"
  awk -v t="$((t1 - t0))" -v a="$s0" -v b="$s1" -v what="$1" \
    'BEGIN { printf "%s: %.1f ms of CPU in %.2f s (%.2f %% of one core)\n",
             what, t / 1e6, b - a, 100 * t / 1e9 / (b - a) }'
}

# start_xtrace: a display that passes everything to $DISPLAY and logs the
# X protocol to $work/trace; its name is in $traced_display. It listens on
# a local TCP port: a display's socket under /tmp/.X11-unix can be taken
# over by an X server that other tests start meanwhile (in a network
# namespace of their own they see no server of that number), and a program
# started then would open its window there; the port is this namespace's
# alone, and it is xtrace's once ss shows xtrace listening on it.
start_xtrace() {
  local n=50
  xtrace_listens() { ss -ltnpH "sport = :$((6000 + n))" | grep -q "pid=$xtrace_pid,"; }
  xtrace_ready() {
    xtrace_listens && return 0
    kill -0 "$xtrace_pid" 2>/dev/null && return 1
    # The port was taken after all: the next.
    n=$((n + 1))
    xtrace_on
    return 1
  }
  xtrace_on() {
    while [[ -n "$(ss -ltnH "sport = :$((6000 + n))")" ]]; do n=$((n + 1)); done
    xtrace -n -k -d "$DISPLAY" -D "127.0.0.1:$n" -o "$work/trace" >"$work/xtrace.log" 2>&1 &
    xtrace_pid=$!
  }
  xtrace_on
  wait_until "xtrace did not start" xtrace_ready
  traced_display="127.0.0.1:$n"
}

# images_while START END: the images (core and shared-memory PutImage) the
# traced program sent after the event matching START up to the event
# matching END that followed it.
images_while() {
  awk -v start="$1" -v end="$2" '
    / Event / && $0 ~ start { counting = 1; n = 0; next }
    counting && / Event / && $0 ~ end { print n; found = 1; exit }
    counting && /PutImage/ { n++ }
    END { if (!found) print "none" }' "$work/trace"
}

# only_files DIR NAME...: DIR holds exactly these names.
only_files() {
  local dir="$1"
  shift
  local want have
  want="$(printf '%s\n' "$@" | sort | tr '\n' ' ')"
  have="$(ls -A "$dir" | sort | tr '\n' ' ')"
  [[ "$want" == "$have" ]] || fail "$dir holds \"$have\", not \"$want\""
}

# display_lost_runs DISPLAY RUN...: each RUN ("PROGRAM STATE SIGNAL") runs
# the program in a font_dir of its own on a display of its own, brings it
# into STATE (menu: as it starts; field: typing in the form's first field;
# credits: writing its credits) and ends the display with SIGNAL. The
# program must then end within 5 s with status 1, the one line on standard
# error, and leave nothing in its directory. DISPLAY names the display in
# messages; the caller defines how its kind of display does each step:
#   lost_start PROGRAM  starts the display, then the program, until shown
#   lost_keys KEY...    presses the keys in the program's window
#   lost_type TEXT      types the text there
#   lost_stop SIGNAL    ends the display with the signal, until it has gone
display_lost_runs() {
  local display="$1" i=0 run program state signal dir ended
  shift
  for run in "$@"; do
    read -r program state signal <<<"$run"
    dir="$work/run$i"
    i=$((i + 1))
    font_dir "$dir"
    cd "$dir"
    lost_start "$program"
    case "$state" in
      field) lost_keys Down Return; lost_type Zed ;;
      credits) lost_keys Up Return; wait_until "no credits" test -s "$work/stdout" ;;
    esac
    app_running || fail "$run: ended before the $display went: $(cat "$work/stderr")"
    lost_stop "$signal"
    ended="$(date +%s.%N)"
    await_exit 5 "$run: still running after the $display went"
    echo "$run: status $exit_status after $(awk -v a="$ended" -v b="$(date +%s.%N)" 'BEGIN { printf "%.2f", b - a }') s"
    (( exit_status == 1 )) || fail "$run: exit status $exit_status"
    [[ "$(cat "$work/stderr")" == "$program: lost the connection to the display" ]] ||
      fail "$run: standard error: $(cat "$work/stderr")"
    only_files "$dir" modern.fon
    cd "$work"
  done
}
