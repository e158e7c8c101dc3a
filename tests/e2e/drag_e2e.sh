#!/usr/bin/env bash
# Painting with the mouse in a real terminal: the terminal's SGR reports of a press, moves with
# the button held and the release. A diagonal drag sets exactly the cells of the line, a
# right-drag clears along its path, one undo takes the whole right-drag back, and the saved
# file is the record builder's for the diagonal (as drag_headless.sh finds without a terminal).
source "$(dirname "$0")/e2e_lib.sh"

folder="$E2E_WORK/cursors"
mkdir -p "$folder"

# sgr BUTTON ROW CELL [m]: a report at grid row ROW, cell CELL of the editor in the text
# display mode (screen row ROW + 2, column 23 + CELL); BUTTON 0 left, 2 right, 32 and 34 the
# same buttons held in a move; m for the release.
sgr() {
  e2e_type $'\e'"[<$1;$((23 + $3));$(($2 + 2))${4:-M}"
}

e2e_start "$folder" "$QVMOUSE"
e2e_wait_for "MOUSE CURSOR EDITOR"
e2e_keys Tab Tab BSpace
e2e_type 1
e2e_keys F10
e2e_wait_for "Cursor shape"

sgr 0 1 1
sgr 32 2 2
sgr 32 4 4 # a fast move: the cell between the reports is painted too
sgr 0 4 4 m
e2e_wait_for "├   *"
screen=$(e2e_screen)
for row in "├*   " "├ *  " "├  * " "├   *"; do
  grep -qF -- "$row            " <<<"$screen" || e2e_fail "the diagonal lacks the row '$row'"
done

sgr 2 2 2
sgr 34 3 3
sgr 2 3 3 m
e2e_wait_gone "├  * "
grep -qF -- "├ *  " <<<"$(e2e_screen)" && e2e_fail "the right-drag left row 2 set"
e2e_keys F7
e2e_wait_for "├  * "
e2e_keys F7 # the whole diagonal is one step
e2e_wait_gone "├*"
e2e_keys F8
e2e_wait_for "├*   "
e2e_keys Enter
e2e_wait_for "Hot spot"
e2e_keys Down Up Enter
e2e_wait_for "Save the cursor"
e2e_type DIAG
e2e_keys Enter
e2e_wait_for "Saved C:\\DIAG.M"

{
  printf 'DIAG 1 1\n#...............\n.#..............\n..#.............\n...#............\n'
  printf '................\n%.0s' {1..12}
} | e2e_build_cursors "$E2E_WORK/built"
cmp -s "$folder/DIAG.M" "$E2E_WORK/built/DIAG.M" ||
  e2e_fail "DIAG.M holds $(e2e_hex "$folder/DIAG.M"), the builder $(e2e_hex "$E2E_WORK/built/DIAG.M")"
e2e_leave_editor
