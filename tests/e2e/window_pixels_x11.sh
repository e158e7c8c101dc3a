#!/usr/bin/env bash
# The window as a user meets it, on a real X server of 1920 x 1080: it opens wholly on the
# screen, keys typed on the X keyboard reach the form, the window shows exactly the pixels of
# the program's own screenshot of that moment (each pixel a whole block), the caption says
# where the screenshot went and then names the program again, and the window manager's close
# button ends the program as a hang-up does. The same on a server that scales the picture itself
# from shared memory (the usual case), one that shares no memory, and one without RENDER, where
# the program scales the pixels it sends.
source "$(dirname "$0")/x11_lib.sh"

folder="$X11_WORK/cursors"
shots="$X11_WORK/shots"
mkdir -p "$folder" "$shots"
e2e_make_samples "$folder"

for server in "" "-extension MIT-SHM" "-extension RENDER"; do
  rm -f "$shots"/*
  # shellcheck disable=SC2086 # the server's options, word by word
  x11_start_server $server
  x11_start "$folder" "$QVMOUSE" --window --screenshot-dir "$shots" --dump-screen "$X11_WORK/last.txt"
  x11_wait_window qvmouse

  read -r x y w h < <(x11_geometry)
  ((x >= 0 && y >= 0 && x + w <= 1920 && y + h <= 1080)) ||
    x11_fail "the window ($w x $h at $x,$y) is not wholly on the 1920 x 1080 screen"
  ((w == 1280 && h == 800)) || x11_fail "the text screen is $w x $h, not 640 x 400 at scale 2"

  # Into the file field, a name, then F12: the screenshot holds the typed name.
  x11_keys Tab
  x11_type ARROW
  x11_keys F12
  x11_wait_for_file "$shots/QVSHOT01.PNG"
  caption=$(xdotool getwindowname "$X11_WINDOW")
  [[ $caption == *QVSHOT01.PNG* ]] ||
    x11_fail "the caption does not name the screenshot: $caption"
  x11_expect_picture "$shots/QVSHOT01.PNG"
  deadline=$((SECONDS + 10))
  while [[ $(xdotool getwindowname "$X11_WINDOW") != qvmouse ]] && ((SECONDS < deadline)); do
    sleep 0.2
done
[[ $(xdotool getwindowname "$X11_WINDOW") == qvmouse ]] ||
  x11_fail "the caption still says '$(xdotool getwindowname "$X11_WINDOW")'"

x11_close
x11_wait_exit 129
grep -q 'ARROW' "$X11_WORK/last.txt" || x11_fail "the typed name never reached the form"
x11_kill_server
done
echo "PASS"
