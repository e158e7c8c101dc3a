#!/usr/bin/env bash
# Painting and closing in the real window, on a real X server, with the pointer and keyboard
# of the X test extension: a diagonal drag sets exactly the cells of the line, a right-drag
# clears along its path and one undo takes it back. With the changes unsaved, the close button
# first asks "Drop the changes?"; Esc stays, and two closes end qvmouse with status 129, the
# shape kept in CURSOR~1.M with the bytes a save writes. SIGTERM and the X connection lost go the
# same way: CURSOR~2.M and CURSOR~3.M, the earlier file untouched.
source "$(dirname "$0")/x11_lib.sh"

folder="$X11_WORK/cursors"
mkdir -p "$folder"
e2e_make_samples "$folder"

x11_start_server
x11_start "$folder" "$QVMOUSE" --window --dump-screen "$X11_WORK/last.txt" --trace "$X11_TRACE"
x11_wait_window qvmouse
read -r _ _ width _ < <(x11_geometry)
scale=$((width / 640)) # the text screen, 640 x 400, at the largest whole scale that fits

# x_of ROW CELL / y_of ROW: the window pixel at the middle of grid row ROW, cell CELL, in the
# text display mode (screen row ROW + 2, column 23 + CELL; cells of 8 x 16 pixels).
x_of() { echo $((((22 + $2) * 8 + 4) * scale)); }
y_of() { echo $((((1 + $1) * 16 + 8) * scale)); }

# editor_open: the keys to the editor, then wait until it waits for keys (its exit keys set,
# the second form's), so that the pointer's events reach the editor.
editor_open() {
  x11_keys Tab Tab BackSpace 1 F10
  x11_wait_trace '^EXIT,' 2
}

editor_open
x11_drag 1 "$(x_of 1 1)" "$(y_of 1)" "$(x_of 5 5)" "$(y_of 5)" 3
x11_drag 3 "$(x_of 2 2)" "$(y_of 2)" "$(x_of 3 3)" "$(y_of 3)" 2
x11_keys F7 # the right-drag taken back
x11_close   # asks first
x11_wait_trace '^OPEN,DROP'
x11_keys Escape # and stays
x11_wait_trace '^CLOSE'
x11_close
x11_wait_trace '^OPEN,DROP' 2
x11_close
x11_wait_exit 129
grep -qF 'kept in C:\CURSOR~1.M' "$X11_WORK/program.err" || x11_fail "no file named on stderr"
grep -qF 'Drop the changes?' "$X11_WORK/last.txt" || x11_fail "the close did not ask first"

# What a save of the diagonal writes: the record builder's file for it.
{
  printf 'DIAG 1 1\n#...............\n.#..............\n..#.............\n...#............\n'
  printf '....#...........\n'
  printf '................\n%.0s' {1..11}
} | e2e_build_cursors "$X11_WORK/built"
cmp -s "$folder/CURSOR~1.M" "$X11_WORK/built/DIAG.M" ||
  x11_fail "CURSOR~1.M holds $(e2e_hex "$folder/CURSOR~1.M"), a save $(e2e_hex "$X11_WORK/built/DIAG.M")"

# paint_diagonal_and_end HOW STATUS FILE: a new shape with the diagonal, unsaved, ended by HOW
# (a signal, or "server" for the X server killed) with STATUS; FILE holds the shape.
paint_diagonal_and_end() {
  x11_start "$folder" "$QVMOUSE" --window --trace "$X11_TRACE"
  x11_wait_window qvmouse
  editor_open
  x11_drag 1 "$(x_of 1 1)" "$(y_of 1)" "$(x_of 5 5)" "$(y_of 5)" 3
  x11_wait_trace '^RECO,L5, 5' # the last cell of the diagonal set
  if [[ $1 == server ]]; then
    x11_kill_server
  else
    kill "-$1" "$(x11_program_pid)"
  fi
  x11_wait_exit "$2"
  grep -qF "kept in C:\\$3" "$X11_WORK/program.err" || x11_fail "$1: $3 not named on stderr"
  cmp -s "$folder/$3" "$X11_WORK/built/DIAG.M" ||
    x11_fail "$1: $3 holds $(e2e_hex "$folder/$3"), a save $(e2e_hex "$X11_WORK/built/DIAG.M")"
}
cp "$folder/CURSOR~1.M" "$X11_WORK/first.M"
paint_diagonal_and_end TERM 143 'CURSOR~2.M'
paint_diagonal_and_end server 129 'CURSOR~3.M'
cmp -s "$folder/CURSOR~1.M" "$X11_WORK/first.M" || x11_fail "CURSOR~1.M was touched"
echo "PASS"
