#!/usr/bin/env bash
# The editor's tools and questions of editor_tools_e2e.sh from key scripts: a cell drawn,
# flipped, shifted, undone; saved under the name of another cursor, the replace question refused
# and then accepted.
source "$(dirname "$0")/headless_lib.sh"

folder="$HL_WORK/cursors"
mkdir -p "$folder"
e2e_make_samples "$folder"
cp "$folder/HAND.M" "$HL_WORK/HAND.before"

to_save_form='
  WAIT "MOUSE CURSOR EDITOR" F10
  WAIT "Cursor shape" SPACE
  WAIT "├*               " F4
  WAIT "├               *" S-LEFT
  WAIT "├              * " F7 F7
  WAIT "├*               " RET
  WAIT "Hot spot" DOWN UP RET
  WAIT "Save the cursor" "HAND" RET
  WAIT "Replace HAND.M"'

# Refused: the save form comes back and HAND.M is as it was.
hl_run "$folder" 3 "$QVMOUSE" --keys "$to_save_form ESC WAIT \"Save the cursor\""
! grep -qF "Replace HAND.M" "$HL_SCREEN" || hl_fail "the question stayed"
cmp -s "$folder/HAND.M" "$HL_WORK/HAND.before" || hl_fail "HAND.M changed though the user said no"

# Accepted: the one cell's record, and the editor leaves without a question.
hl_run "$folder" 0 "$QVMOUSE" --keys "$to_save_form \"y\" WAIT \"Saved C:\\\\HAND.M\"
  ESC WAIT \"MOUSE CURSOR EDITOR\" ESC WAIT \"Leave the cursor editor?\" RET"
expected="00 00 00 00 ff 3f ff 7f$(printf ' ff ff%.0s' {1..14}) 00 80$(printf ' 00 00%.0s' {1..15})"
[[ $(e2e_hex "$folder/HAND.M") == "$expected" ]] || hl_fail "HAND.M holds: $(e2e_hex "$folder/HAND.M")"
echo PASS
