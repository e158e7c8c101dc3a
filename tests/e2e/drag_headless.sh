#!/usr/bin/env bash
# Painting with the mouse from a key script, without a terminal: the same strokes as the
# terminal flow (drag_e2e.sh) in the text display mode: a diagonal drag sets exactly the cells
# of the line, a right-drag clears along its path, one undo takes the whole right-drag back;
# the saved file is the record builder's for the diagonal.
source "$(dirname "$0")/headless_lib.sh"

folder="$HL_WORK/cursors"
mkdir -p "$folder"

# Grid row r of the editor is screen row r + 2, its cell c screen column 23 + c (text mode).
at() { echo "$(($1 + 2)) $((23 + $2))"; }

hl_run "$folder" 0 "$QVMOUSE" --keys "
  WAIT \"MOUSE CURSOR EDITOR\"
  TAB TAB BS \"1\" F10                # the text display mode, then the editor
  WAIT \"Cursor shape\"
  PRESS $(at 1 1) DRAG $(at 4 4) RELEASE
  WAIT \"├   *\"
  PRESS RIGHT $(at 2 2) DRAG $(at 3 3) RELEASE
  F7 WAIT \"├  *\" F7 F8             # the right-drag undone, the diagonal undone and redone
  RET WAIT \"Hot spot\" DOWN UP RET
  WAIT \"Save the cursor\" \"DIAG\" RET
  WAIT \"Cursor shape\" ESC
  WAIT \"MOUSE CURSOR EDITOR\" ESC
  WAIT \"Leave the cursor editor?\" RET"

{
  printf 'DIAG 1 1\n#...............\n.#..............\n..#.............\n...#............\n'
  printf '................\n%.0s' {1..12}
} | e2e_build_cursors "$HL_WORK/built"
cmp -s "$folder/DIAG.M" "$HL_WORK/built/DIAG.M" ||
  hl_fail "DIAG.M holds $(e2e_hex "$folder/DIAG.M"), the builder $(e2e_hex "$HL_WORK/built/DIAG.M")"
echo PASS
