#!/usr/bin/env bash
# Making a cursor from a key script, without a terminal: the same grid as the terminal flow
# (make_cursor_e2e.sh) saved in display mode 3 and in display mode 7 (640 x 350, 16 colours)
# gives the same 68 bytes, which are also those the record builder makes for that grid; a
# larger shape made by the script matches the record builder too; the saved shape comes back.
source "$(dirname "$0")/headless_lib.sh"

folder="$HL_WORK/cursors"
mkdir -p "$folder"

# save_cursor NAME MODE EDITOR-KEYS: from the main form to a saved cursor and out again.
save_cursor() {
  local name=$1 mode=$2 editor_keys=$3
  hl_run "$folder" 0 "$QVMOUSE" --keys "
    WAIT \"MOUSE CURSOR EDITOR\"
    TAB TAB BS \"$mode\" F10       # the display mode, then the editor
    WAIT \"Cursor shape\"
    $editor_keys RET
    WAIT \"Hot spot\" DOWN UP RET  # the hot spot on the top row
    WAIT \"Save the cursor\" \"$name\" RET
    WAIT \"Cursor shape\" ESC
    WAIT \"MOUSE CURSOR EDITOR\" ESC
    WAIT \"Leave the cursor editor?\" RET"
  [[ -f $folder/$name.M ]] || hl_fail "$name.M was not written"
}

# The terminal flow's file, byte for byte.
terminal_bytes="00 00 00 00 ff 3f ff 7f$(printf ' ff ff%.0s' {1..14}) 00 80$(printf ' 00 00%.0s' {1..15})"
save_cursor MODE3 3 SPACE
save_cursor MODE7 7 SPACE
[[ $(e2e_hex "$folder/MODE3.M") == "$terminal_bytes" ]] || hl_fail "MODE3.M holds $(e2e_hex "$folder/MODE3.M")"
[[ $(e2e_hex "$folder/MODE7.M") == "$terminal_bytes" ]] || hl_fail "MODE7.M holds $(e2e_hex "$folder/MODE7.M")"

# The record builder's files for the same grids.
{
  printf 'ONE 1 1\n#...............\n'
  printf '................\n%.0s' {1..15}
  printf 'STEP 1 1\n##..............\n.##.............\n'
  printf '................\n%.0s' {1..14}
} | e2e_build_cursors "$HL_WORK/built"
cmp -s "$folder/MODE7.M" "$HL_WORK/built/ONE.M" || hl_fail "MODE7.M differs from the record builder's"

save_cursor STEP7 7 "SPACE RIGHT SPACE DOWN SPACE RIGHT SPACE UP LEFT"
cmp -s "$folder/STEP7.M" "$HL_WORK/built/STEP.M" ||
  hl_fail "STEP7.M holds $(e2e_hex "$folder/STEP7.M"), the builder $(e2e_hex "$HL_WORK/built/STEP.M")"

# Reopened by name, the editor shows the saved shape; the script then runs out (status 3).
hl_run "$folder" 3 "$QVMOUSE" --keys 'WAIT "MOUSE CURSOR EDITOR" TAB "MODE7" F10 WAIT "Cursor shape"'
hl_screen_has "├*  "
[[ $(grep -c "├\*" "$HL_SCREEN") -eq 1 ]] || hl_fail "more than one row shows a set cell"
grep -qF "the key script ran out" "$HL_ERR" || hl_fail "no message for the script's end"
echo PASS
