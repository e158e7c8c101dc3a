#!/usr/bin/env bash
# The window as a user meets it, on a real X server: keys typed on the X keyboard reach the
# form, the window shows exactly the pixels of the program's own screenshot of that moment
# (each pixel a whole block), and the window manager's close button ends the program as a
# hang-up does.
# A screen tall enough for the whole window at scale 2 wherever it is placed.
X11_SCREEN=1920x1200x24
source "$(dirname "$0")/x11_lib.sh"

folder="$X11_WORK/cursors"
shots="$X11_WORK/shots"
mkdir -p "$folder" "$shots"
e2e_make_samples "$folder"

x11_start_server
x11_start "$folder" "$QVMOUSE" --window --screenshot-dir "$shots" --dump-screen "$X11_WORK/last.txt"
x11_wait_window qvmouse

# Into the file field, a name, then F12: the screenshot holds the typed name.
x11_keys Tab
x11_type ARROW
x11_keys F12
x11_wait_for_file "$shots/QVSHOT01.PNG"
x11_expect_picture "$shots/QVSHOT01.PNG"

x11_close
x11_wait_exit 129
grep -q 'ARROW' "$X11_WORK/last.txt" || x11_fail "the typed name never reached the form"
echo "PASS"
