#!/usr/bin/env bash
# qvmouse in a real xterm with sixel graphics (-ti vt340), on an X server of the test's own:
# the editor's screen shows in the xterm's window as the program's own screenshot of the same
# moment, each pixel doubled both ways (screen mode 7), within the xterm's border; again after
# a cell of the grid is set and the X pointer moved over the grid; Ctrl-C ends the program.
source "$(dirname "$0")/x11_lib.sh"

if ! command -v xterm >/dev/null 2>&1; then
  echo "SKIP: xterm is not installed; this test needs it (scripts/setup.sh installs it)"
  exit $X11_SKIP
fi

folder="$X11_WORK/cursors"
mkdir -p "$folder"
x11_start_server
# Cells of 10 x 20 pixels (the fixed font 10x20): the 640 x 384 image fits the 80 x 24 cells
# above the message line at scale 1.
x11_start "$folder" xterm -ti vt340 -fn 10x20 -geometry 80x25 -bg black -fg white -T qvxterm \
  -e "$QVMOUSE" --screenshot-dir "$folder" --trace "$X11_TRACE"
x11_wait_window qvxterm

# x11_expect_shot N: F12, then the window shows QVSHOT0N.PNG's top 192 lines at 2 x 2.
x11_expect_shot() {
  local shot="$folder/QVSHOT0$1.PNG"
  x11_keys F12
  x11_wait_for_file "$shot"
  X11_COMPARE_OPTIONS="--scale 2 2 --lines 192 --sixel --margin 8" x11_expect_picture "$shot"
}

# The main form waits for keys (its exit keys set, the last before its wait): xterm has answered
# the start-up's questions. Each later form's EXIT counts on from there.
x11_wait_trace '^EXIT,'
x11_keys Tab Tab 5 F10
x11_wait_trace '^EXIT,' 2
x11_expect_shot 1

# Back on the main form, a text screen, nothing of the image is left (its grey is no colour
# of the text); F10 brings the editor back.
# grey_pixels: how many pixels of the xterm's window have the editor's grey.
grey_pixels() {
  x11_grab "$X11_WORK/grab.ppm"
  python3 -c "
import sys
sys.path.insert(0, '$(dirname "$0")')
from compare_grab import read_ppm
w, h, pixels = read_ppm(sys.argv[1])
print(sum(1 for at in range(0, len(pixels), 3) if pixels[at:at + 3] == bytes.fromhex('ababab')))
" "$X11_WORK/grab.ppm"
}
x11_keys Escape
x11_wait_trace '^EXIT,' 3
# xterm draws what it was sent in its own time: looked at again until the grey is gone.
no_grey() { [[ $(grey_pixels) == 0 ]]; }
wait_until "$X11_TIMEOUT_S" no_grey ||
  x11_fail "$(grey_pixels) pixels of the editor's image are left on the main form"
x11_keys F10
x11_wait_trace '^EXIT,' 4

# Space sets the grid's cell under the text cursor; the X pointer goes over the grid, where
# xterm reports it as a move.
x11_keys space
x11_move 300 110
x11_expect_shot 2

x11_keys ctrl+c
x11_wait_exit 0
echo "PASS"
