# Shared steps of the tests that run a built program in a real X window: each test gets an X
# server of its own (Xvfb, on a display number the server picks), starts the program there,
# types and moves the pointer through the XTEST extension as a user's devices would
# (xdotool), grabs the window (xwd), asks the window to close as a window manager does, and
# kills the server where a test needs the display to go away.
#
# A test sources this file, then calls x11_start_server, x11_start FOLDER COMMAND..., and
# x11_wait_window; x11_keys / x11_type / x11_move / x11_click to act; x11_wait_trace to wait
# until the program has done what came before; x11_grab FILE.ppm to see; x11_close or
# x11_kill_server to end; x11_wait_exit STATUS to check how the program ended.

set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/samples_lib.sh"

X11_SKIP=77
X11_TIMEOUT_S=${X11_TIMEOUT_S:-20}
X11_SCREEN=${X11_SCREEN:-1920x1080x24}

for tool in Xvfb xdotool xwd xwdtopnm pamdepth pamcut xwininfo; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not installed; the window tests need it (scripts/setup.sh installs it)"
    exit $X11_SKIP
  fi
done

X11_WORK=$(mktemp -d "${TMPDIR:-/tmp}/qv-x11-XXXXXX")
# The display-manager trace of a program started with --trace "$X11_TRACE".
X11_TRACE="$X11_WORK/trace"
X11_SERVER_PID=""
X11_PROGRAM_PID=""
X11_WINDOW=""

x11_cleanup() {
  if [[ -n $X11_PROGRAM_PID ]]; then
    kill -KILL "$X11_PROGRAM_PID" 2>/dev/null || true
  fi
  if [[ -n $X11_SERVER_PID ]]; then
    kill "$X11_SERVER_PID" 2>/dev/null || true
    wait "$X11_SERVER_PID" 2>/dev/null || true
  fi
  chmod -R u+w "$X11_WORK" 2>/dev/null || true
  rm -rf "$X11_WORK"
}
trap x11_cleanup EXIT

x11_fail() {
  echo "FAIL: $*"
  for log in program.out program.err xvfb.log trace; do
    if [[ -s $X11_WORK/$log ]]; then
      echo "---- $log ----"
      tail -n 20 "$X11_WORK/$log"
    fi
  done
  exit 1
}

# Conditions the waits below look at; each ends the test at once when what it waits for can no
# longer come (the server or the program gone).
x11_server_named() {
  grep -q '[0-9]' "$1" && return 0
  kill -0 "$X11_SERVER_PID" 2>/dev/null || x11_fail "Xvfb did not start"
  return 1
}
x11_window_shown() {
  X11_WINDOW=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
  [[ -n $X11_WINDOW ]] && return 0
  [[ -e $X11_WORK/program.status ]] && x11_fail "the program ended before its window showed"
  return 1
}
x11_trace_holds() {
  local seen
  seen=$(grep -cE -- "$1" "$X11_TRACE" 2>/dev/null || true)
  ((${seen:-0} >= $2)) && return 0
  [[ -e $X11_WORK/program.status ]] && x11_fail "the program ended before its trace showed '$1'"
  return 1
}

# x11_start_server [OPTION...]: an X server of this test's own, DISPLAY set to it; the options
# go to Xvfb (-extension RENDER: a server without it).
x11_start_server() {
  local number_file="$X11_WORK/display"
  : >"$number_file"
  Xvfb -displayfd 3 -screen 0 "$X11_SCREEN" -nolisten tcp -noreset "$@" \
    3>"$number_file" >"$X11_WORK/xvfb.log" 2>&1 &
  X11_SERVER_PID=$!
  wait_until "$X11_TIMEOUT_S" x11_server_named "$number_file"
  grep -q '[0-9]' "$number_file" || x11_fail "Xvfb named no display"
  DISPLAY=":$(tr -dc '0-9' <"$number_file")"
  export DISPLAY
}

# x11_kill_server: the display goes away under the program, as when the X server dies.
x11_kill_server() {
  kill -KILL "$X11_SERVER_PID" 2>/dev/null || true
  wait "$X11_SERVER_PID" 2>/dev/null || true
  X11_SERVER_PID=""
}

# x11_start FOLDER COMMAND...: runs COMMAND in FOLDER on this display, in the background; its
# output goes to program.out and program.err, its exit status to program.status.
x11_start() {
  local folder=$1
  shift
  rm -f "$X11_WORK/program.status" "$X11_TRACE"
  (
    cd "$folder"
    set +e
    "$@" >"$X11_WORK/program.out" 2>"$X11_WORK/program.err" </dev/null
    # Written beside and renamed, so the status is there whole the moment the file is.
    echo $? >"$X11_WORK/program.status.part"
    mv "$X11_WORK/program.status.part" "$X11_WORK/program.status"
  ) &
  X11_PROGRAM_PID=$!
}

# x11_program_pid: the process id of the program itself (the child of the background shell).
x11_program_pid() {
  pgrep -P "$X11_PROGRAM_PID" | head -n 1
}

# x11_wait_window [NAME]: waits until a window whose title holds NAME (default qvmouse) is
# mapped, then puts the pointer over it so that the keyboard's focus follows.
x11_wait_window() {
  local name=${1:-qvmouse}
  X11_WINDOW=""
  wait_until "$X11_TIMEOUT_S" x11_window_shown "$name"
  [[ -n $X11_WINDOW ]] || x11_fail "no window named '$name' showed"
  xdotool mousemove --window "$X11_WINDOW" 1 1
  xdotool windowfocus --sync "$X11_WINDOW" 2>/dev/null || true
}

# x11_geometry: prints "X Y WIDTH HEIGHT" of the window on the screen.
x11_geometry() {
  xwininfo -id "$X11_WINDOW" | awk '
    /Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
    /Width:/ { w = $2 } /Height:/ { h = $2 } END { print x, y, w, h }'
}

# x11_keys KEY...: X key names (Escape, Return, Tab, F1, F10, Down, space, shift+Tab ...),
# pressed and released as a keyboard does.
x11_keys() {
  xdotool key --delay 40 "$@"
}

# x11_type TEXT: literal characters.
x11_type() {
  xdotool type --delay 40 "$1"
}

# x11_move X Y: the pointer to pixel (X, Y) of the window.
x11_move() {
  xdotool mousemove --window "$X11_WINDOW" "$1" "$2"
}

# x11_click [BUTTON]: a press and release where the pointer is (1 left, 3 right).
x11_click() {
  xdotool click "${1:-1}"
}

# x11_drag BUTTON X1 Y1 X2 Y2 [STEPS]: press at the first pixel, move in STEPS moves to the
# second, release there.
x11_drag() {
  local button=$1 x1=$2 y1=$3 x2=$4 y2=$5 steps=${6:-8} step
  x11_move "$x1" "$y1"
  xdotool mousedown "$button"
  for ((step = 1; step <= steps; ++step)); do
    x11_move $((x1 + (x2 - x1) * step / steps)) $((y1 + (y2 - y1) * step / steps))
    sleep 0.02
  done
  xdotool mouseup "$button"
}

# x11_grab FILE.ppm: the window's pixels as the screen shows them (binary PPM, 8 bits a
# sample), cut from the root window: the window's own visual may be DirectColor, which
# xwdtopnm reads through a colour map of its own guessing, while the root holds the pixels.
x11_grab() {
  local x y w h
  read -r x y w h < <(x11_geometry)
  xwd -silent -root | xwdtopnm 2>/dev/null | pamdepth 255 |
    pamcut -left "$x" -top "$y" -width "$w" -height "$h" >"$1"
}

# x11_expect_picture PICTURE.png: the window shows exactly PICTURE's pixels, each as a block of
# whole pixels (X11_COMPARE_OPTIONS: more options of compare_grab.py). The window may not have
# drawn its last frame yet, and the text cursor blinks (the picture has it lit), so the window
# is grabbed again until it matches; the pause grows each time (0.12 to 0.96 s, then again), since
# a grab and its comparison can take a whole number of blink periods, and equal pauses would
# then find the same phase every time. The PNG is read once, so that each look is quick.
x11_expect_picture() {
  local compare attempt=0
  compare="$(dirname "${BASH_SOURCE[0]}")/compare_grab.py"
  python3 "$compare" --decode "$1" "$X11_WORK/picture.ppm"
  local deadline=$((SECONDS + X11_TIMEOUT_S))
  while :; do
    x11_grab "$X11_WORK/grab.ppm"
    # shellcheck disable=SC2086 # the comparison's options, word by word
    if python3 "$compare" "$X11_WORK/grab.ppm" "$X11_WORK/picture.ppm" ${X11_COMPARE_OPTIONS:-} \
      >"$X11_WORK/compare.out"; then
      return 0
    fi
    ((SECONDS < deadline)) || break
    sleep "0.$((attempt % 8 * 12 + 12))"
    attempt=$((attempt + 1))
  done
  cat "$X11_WORK/compare.out"
  x11_fail "the window does not show the pixels of $1"
}

# x11_close: the window manager's close button (WM_DELETE_WINDOW).
x11_close() {
  "${QV_X11_CLOSE:?the build names its x11_close_window tool}" "$X11_WINDOW"
}

# x11_wait_for_file FILE: waits until FILE exists and is not empty.
x11_wait_for_file() {
  wait_until "$X11_TIMEOUT_S" test -s "$1" || x11_fail "$1 was not written"
}

# x11_wait_trace PATTERN [COUNT]: waits until COUNT (1 by default) lines of $X11_TRACE match the
# extended regular expression PATTERN: the program has sent that command and had its answer, so
# it has done what came before. The last command before a form waits for keys is its EXIT.
x11_wait_trace() {
  local count=${2:-1}
  wait_until "$X11_TIMEOUT_S" x11_trace_holds "$1" "$count" && return 0
  x11_fail "the trace never showed $count lines like '$1'"
}

# x11_wait_exit STATUS: waits for the program to end and checks its exit status.
x11_wait_exit() {
  local expected=$1
  wait_until "$X11_TIMEOUT_S" test -e "$X11_WORK/program.status" ||
    x11_fail "the program did not end"
  X11_PROGRAM_PID=""
  local status
  status=$(cat "$X11_WORK/program.status")
  [[ $status == "$expected" ]] || x11_fail "exit status $status, expected $expected"
}
