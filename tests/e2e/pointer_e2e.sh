#!/usr/bin/env bash
# The pointer a user made, seen: a cursor made in display mode 7 (640 x 350) and saved, the
# host's pointer moved to a blank cell with a motion report, F12; the picture shows the saved
# masks over the black screen, the hot spot on the pointed cell's centre pixel.
source "$(dirname "$0")/e2e_lib.sh"

folder="$E2E_WORK/cursors"
shots="$E2E_WORK/shots"
mkdir -p "$folder" "$shots"

e2e_start "$folder" "$QVMOUSE" --screenshot-dir "$shots"
e2e_wait_for "MOUSE CURSOR EDITOR"
e2e_keys Tab Tab
e2e_type 7
e2e_keys F10
e2e_wait_for "Cursor shape"
# Cells (1,1), (1,2) and (2,2); the hot spot on row 2, column 2.
e2e_keys Space Right Space Down Space
e2e_wait_for "├ *              "
e2e_keys Enter
e2e_wait_for "Hot spot"
e2e_keys Down
e2e_type 2
e2e_keys Enter
e2e_wait_for "Save the cursor"
e2e_type PTR
e2e_keys Enter
e2e_wait_for "Saved C:\\PTR.M"
[[ $(e2e_hex "$folder/PTR.M" | cut -c1-11) == "01 00 01 00" ]] || e2e_fail "PTR.M: $(e2e_hex "$folder/PTR.M")"

# The host's pointer to row 20, column 70 (SGR motion report, no button held), then at once
# F12: the shot waits for the move before it.
e2e_tmux send-keys -t "$E2E_SESSION" -l $'\e[<35;70;20M'
e2e_keys F12
e2e_wait_title "QVSHOT01.PNG"
[[ -s $shots/QVSHOT01.PNG ]] || e2e_fail "F12 wrote no QVSHOT01.PNG"

# The cell's centre pixel in the 8 x 14 cells of 640 x 350: x = 69 * 8 + 4, y = 19 * 14 + 7.
# The pointer's top left is the hot spot (1, 1) before it. White where the cursor mask is set,
# black elsewhere, over the black screen: rows of the block from one pixel before the pointer.
x=$((69 * 8 + 4 - 1 - 1))
y=$((19 * 14 + 7 - 1 - 1))
actual=$(python3 "$(dirname "$0")/png_pixels.py" "$shots/QVSHOT01.PNG" "$x" "$y" 4 4)
W=FFFFFF
B=000000
expected="$B $B $B $B
$B $W $W $B
$B $B $W $B
$B $B $B $B"
[[ $actual == "$expected" ]] || e2e_fail "the pointer in the picture:
$actual
expected:
$expected"

e2e_leave_editor
