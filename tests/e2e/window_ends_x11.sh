#!/usr/bin/env bash
# Every way the window's run can end from outside ends it with its documented status, after its
# own closing steps (the screen dump written): a display that takes the connection and never
# answers (status 1, "no display", within a few seconds; Ctrl-C there still ends it, 130);
# SIGINT, SIGTERM and SIGHUP sent to it (130, 143, 129, through the program's own clean-up); the
# window killed by the window manager (xdotool windowkill) and the X server killed (129).
source "$(dirname "$0")/x11_lib.sh"

folder="$X11_WORK/cursors"
mkdir -p "$folder"
e2e_make_samples "$folder"
dump="$X11_WORK/last.txt"

# ends_within SECONDS: waits at most SECONDS for the program to end (none of x11_wait_exit's
# grace), then checks the status like x11_wait_exit.
ends_within() {
  local limit=$1 expected=$2
  X11_TIMEOUT_S=$limit x11_wait_exit "$expected"
}

expect_dump() {
  [[ -s $dump ]] || x11_fail "$1: no screen dump written"
  grep -q "MOUSE CURSOR EDITOR" "$dump" || x11_fail "$1: the dump is not the last screen"
  rm -f "$dump"
}

# A display that never answers.
python3 "$(dirname "$0")/silent_display.py" >"$X11_WORK/silent" &
silent_pid=$!
trap 'kill $silent_pid 2>/dev/null; x11_cleanup' EXIT
wait_until "$X11_TIMEOUT_S" test -s "$X11_WORK/silent" ||
  x11_fail "the silent display named no display number"
silent_display="127.0.0.1:$(head -n 1 "$X11_WORK/silent")"
DISPLAY=$silent_display x11_start "$folder" "$QVMOUSE" --window
ends_within 9 1
grep -q "no display" "$X11_WORK/program.err" || x11_fail "silent display: $(cat "$X11_WORK/program.err")"
DISPLAY=$silent_display x11_start "$folder" "$QVMOUSE" --window
# Interrupted while it waits for the display's answer: once its connection was taken.
wait_until "$X11_TIMEOUT_S" grep -qx "connection 2" "$X11_WORK/silent" ||
  x11_fail "the program never connected to the silent display"
kill -INT "$(x11_program_pid)"
ends_within 5 130

x11_start_server

# On X11 the window is drawn through Xlib alone: the run loads no SDL, and ends as its script says.
objects=$(cd "$folder" && LD_DEBUG=files "$QVMOUSE" --window --keys 'WAIT "Esc leave" ESC "Y"' \
  </dev/null 2>&1 >/dev/null | sed -n 's/.*file=\([^ ]*\).*/\1/p' | sort -u)
grep -q "libX11" <<<"$objects" || x11_fail "the window run loaded no Xlib: $objects"
if grep -q "libSDL2" <<<"$objects"; then x11_fail "the window run on X11 loaded SDL"; fi

# Signals sent to the running window.
for case in INT:130 TERM:143 HUP:129; do
  x11_start "$folder" "$QVMOUSE" --window --dump-screen "$dump"
  x11_wait_window qvmouse
  kill "-${case%%:*}" "$(x11_program_pid)"
  ends_within 5 "${case##*:}"
  expect_dump "SIG${case%%:*}"
done

# The X connection lost: the client killed by the window manager, then the server killed.
x11_start "$folder" "$QVMOUSE" --window --dump-screen "$dump"
x11_wait_window qvmouse
xdotool windowkill "$X11_WINDOW"
ends_within 5 129
expect_dump "windowkill"
x11_start "$folder" "$QVMOUSE" --window --dump-screen "$dump"
x11_wait_window qvmouse
x11_kill_server
ends_within 5 129
expect_dump "the server killed"
echo "PASS"
