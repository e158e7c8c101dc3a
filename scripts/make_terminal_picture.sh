#!/usr/bin/env bash
# Makes docs/editor-xterm.png from the real terminal: qvmouse in an xterm with sixel graphics
# (-ti vt340, the 10x20 font) on an X server of its own, the editor in display mode 5 (screen
# mode 7) with a small arrow drawn in the grid and the X pointer over the preview; the xterm
# window grabbed as it shows.
# Usage: scripts/make_terminal_picture.sh [QVMOUSE] (default build/default/src/mouse/qvmouse)
set -euo pipefail
cd "$(dirname "$0")/.."
QVMOUSE=$(realpath "${1:-build/default/src/mouse/qvmouse}")
source tests/e2e/x11_lib.sh
for tool in xterm pnmtopng; do
  command -v "$tool" >/dev/null || { echo "$tool is needed (scripts/setup.sh test)" >&2; exit 1; }
done

folder="$X11_WORK/cursors"
mkdir -p "$folder"
x11_start_server
x11_start "$folder" xterm -ti vt340 -fn 10x20 -geometry 80x25 -bg black -fg white -T qvxterm \
  -e "$QVMOUSE"
x11_wait_window qvxterm
sleep 0.5
x11_keys Tab Tab 5 F10
sleep 0.5
# An arrow: row n of the grid gets cells 1 to n, for rows 1 to 7, then a short tail.
for row in 1 2 3 4 5 6 7; do
  for ((column = 1; column <= row; column++)); do
    x11_keys space
    ((column < row)) && x11_keys Right
  done
  for ((column = 1; column < row; column++)); do
    x11_keys Left
  done
  x11_keys Down
done
x11_keys Right Right space Down space
# The preview sits at about pixel (265, 130) of the 320 x 200 screen, shown 2 x 2.
x11_move 533 263
sleep 0.5
x11_grab "$X11_WORK/xterm.ppm"
pnmtopng "$X11_WORK/xterm.ppm" >docs/editor-xterm.png
x11_keys ctrl+c
echo "docs/editor-xterm.png written"
