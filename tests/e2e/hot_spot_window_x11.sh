#!/usr/bin/env bash
# The editor and the hot-spot screen in the real window, in display modes 3, 5 and 7: right
# after the switch to the graphics mode the pointer stands where the host's pointer is (the
# screenshot equals one taken after the pointer went away and came back), and with the pointer
# over the hot-spot grid the window shows exactly the screenshot's pixels, pointer included.
source "$(dirname "$0")/x11_lib.sh"

# pixels_are same|different A.png B.png: whether two PNG files hold the same pixels (a file
# that cannot be read fails either way).
pixels_are() {
  python3 - "$@" <<'PY'
import os, sys
sys.path.insert(0, os.environ["X11_LIB_DIR"])
from png_pixels import read_png
same = read_png(sys.argv[2]) == read_png(sys.argv[3])
sys.exit(0 if same == (sys.argv[1] == "same") else 1)
PY
}
export X11_LIB_DIR
X11_LIB_DIR=$(dirname "$0")

folder="$X11_WORK/cursors"
mkdir -p "$folder"
x11_start_server
# display mode, and a window point over the grid's cell (row 6, column 8 of the form)
for case in "3 240 176" "5 240 176" "7 424 154"; do
  read -r mode grid_x grid_y <<<"$case"
  shots="$X11_WORK/shots$mode"
  mkdir -p "$shots"
  x11_start "$folder" "$QVMOUSE" --window --screenshot-dir "$shots" --trace "$X11_TRACE"
  x11_wait_window qvmouse
  x11_move "$grid_x" "$grid_y"
  x11_keys Tab Tab BackSpace "$mode" F10
  x11_keys F12
  x11_wait_for_file "$shots/QVSHOT01.PNG"
  # Away, seen away (the pointer elsewhere in the shot), and back.
  x11_move 5 5
  x11_keys F12
  x11_wait_for_file "$shots/QVSHOT02.PNG"
  pixels_are different "$shots/QVSHOT01.PNG" "$shots/QVSHOT02.PNG" ||
    x11_fail "display mode $mode: the pointer's move away was not seen"
  x11_move "$grid_x" "$grid_y"
  x11_keys F12
  x11_wait_for_file "$shots/QVSHOT03.PNG"
  pixels_are same "$shots/QVSHOT01.PNG" "$shots/QVSHOT03.PNG" ||
    x11_fail "display mode $mode: after the mode switch the pointer was not at the host's"

  x11_keys space Return
  x11_wait_trace '^EXIT,' 3 # the hot-spot screen waits for keys
  x11_move $((grid_x + 8)) $((grid_y + 4))
  x11_keys F12
  x11_wait_for_file "$shots/QVSHOT04.PNG"
  x11_expect_picture "$shots/QVSHOT04.PNG"
  x11_close # the hot spot picked is an unsaved change: the first close asks
  x11_wait_trace '^OPEN,DROP'
  x11_close # and the second drops it
  x11_wait_exit 129
done
echo "PASS"
