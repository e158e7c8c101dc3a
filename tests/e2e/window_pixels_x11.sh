#!/usr/bin/env bash
# The window as a user meets it, on a real X server of 1920 x 1080: it opens wholly on the
# screen, keys typed on the X keyboard reach the form, the window shows exactly the pixels of
# the program's own screenshot of that moment (each pixel a whole block), the caption says
# where the screenshot went and then names the program again, and the window manager's close
# button ends the program as a hang-up does. The same on a server that scales the picture itself
# from shared memory (the usual case), one that shares no memory, one without RENDER, where the
# program scales the pixels it sends, and a 16-bit display, where it also puts each pixel in
# the display's own layout (its colours as near as 5, 6 and 5 bits come).
source "$(dirname "$0")/x11_lib.sh"

folder="$X11_WORK/cursors"
shots="$X11_WORK/shots"
mkdir -p "$folder" "$shots"
e2e_make_samples "$folder"

round=0
for server in "" "-extension MIT-SHM" "-extension RENDER" "16 bits"; do
  round=$((round + 1))
  rm -f "$shots"/*
  if [[ $server == "16 bits" ]]; then
    server=""
    export X11_SCREEN=1920x1080x16 X11_COMPARE_OPTIONS="--tolerance 8"
  fi
  # shellcheck disable=SC2086 # the server's options, word by word
  x11_start_server $server
  x11_start "$folder" "$QVMOUSE" --window --screenshot-dir "$shots" \
    --dump-screen "$X11_WORK/last.txt" --trace "$X11_TRACE"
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
  # The caption's return to the program's name, once (it is the same on every server).
  if [[ $round == 1 ]]; then
    deadline=$((SECONDS + 10))
    while [[ $(xdotool getwindowname "$X11_WINDOW") != qvmouse ]] && ((SECONDS < deadline)); do
      sleep 0.2
    done
    [[ $(xdotool getwindowname "$X11_WINDOW") == qvmouse ]] ||
      x11_fail "the caption still says '$(xdotool getwindowname "$X11_WINDOW")'"
  fi

  # A name with no file: the message comes in red, so the colours' order is checked too (the
  # form's greys look the same either way round).
  x11_keys BackSpace BackSpace BackSpace BackSpace BackSpace
  x11_type NONE
  # F12 only once the message is up: typed ahead with the Return, it could take the screen before
  # the name was checked.
  x11_keys Return
  x11_wait_trace 'INVALID OR UNKNOWN'
  x11_keys F12
  x11_wait_for_file "$shots/QVSHOT02.PNG"
  x11_expect_picture "$shots/QVSHOT02.PNG"

  x11_close
  x11_wait_exit 129
  grep -q 'NONE' "$X11_WORK/last.txt" || x11_fail "the typed name never reached the form"
  grep -q 'INVALID OR UNKNOWN' "$X11_WORK/last.txt" || x11_fail "no message for a missing file"
  x11_kill_server
done
echo "PASS"
