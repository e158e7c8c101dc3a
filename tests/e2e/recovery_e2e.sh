#!/usr/bin/env bash
# A hang-up in a real terminal while the editor holds changes: qvmouse gives the terminal back,
# ends with status 129 and says on standard error which file keeps the shape; its bytes are
# those a save writes (as recovery_headless.sh finds without a terminal); the next start in
# the folder names it on the main form. Ctrl-C typed in the editor keeps it the same way, with
# status 130.
source "$(dirname "$0")/e2e_lib.sh"

folder="$E2E_WORK/cursors"
mkdir -p "$folder"
e2e_make_samples "$folder"
sums=$(cd "$folder" && md5sum -- *)

# Starts qvmouse in the folder and changes ARROW's shape in the editor, unsaved.
start_with_an_unsaved_change() {
  e2e_start "$folder" "$QVMOUSE"
  e2e_wait_for "MOUSE CURSOR EDITOR"
  e2e_keys Tab
  e2e_type ARROW
  e2e_keys F10
  e2e_wait_for "Cursor shape"
  e2e_keys Right Right Space
  e2e_wait_for "├* *"
}

start_with_an_unsaved_change
shell=$(e2e_tmux display -p -t "$E2E_SESSION" '#{pane_pid}')
kill -HUP "$(pgrep -P "$shell" | head -n 1)"
e2e_finish 129 >/dev/null
e2e_wait_for "qvmouse: the unsaved shape is kept in C:\\ARROW~1.M"
[[ $(cd "$folder" && md5sum -- ARROW.M CROSS.M HAND.M HOURGLAS.M IBEAM.M) == "$sums" ]] ||
  e2e_fail "a cursor file that was there changed"

# What a save of the same edit writes, from a key script.
"$QVMOUSE" --headless --drive "C=$folder" --keys 'TAB "ARROW" F10 WAIT "Cursor shape" RIGHT
  RIGHT SPACE RET WAIT "Hot spot" RET WAIT "Save the cursor" END BS BS BS BS BS "REF" RET
  WAIT "Saved C:\\REF.M"' >/dev/null 2>&1 || true
cmp -s "$folder/ARROW~1.M" "$folder/REF.M" ||
  e2e_fail "ARROW~1.M holds $(e2e_hex "$folder/ARROW~1.M"), a save $(e2e_hex "$folder/REF.M")"
e2e_tmux kill-server

e2e_start "$folder" "$QVMOUSE"
e2e_wait_for "Unsaved changes were kept in ARROW~1.M"
e2e_keys Escape
e2e_wait_for "Leave the cursor editor?"
e2e_keys Enter
e2e_finish 0
e2e_tmux kill-server

start_with_an_unsaved_change
e2e_keys C-c
e2e_finish 130 >/dev/null
e2e_wait_for "qvmouse: the unsaved shape is kept in C:\\ARROW~2.M"
cmp -s "$folder/ARROW~2.M" "$folder/REF.M" ||
  e2e_fail "ARROW~2.M holds $(e2e_hex "$folder/ARROW~2.M"), a save $(e2e_hex "$folder/REF.M")"
cmp -s "$folder/ARROW~1.M" "$folder/REF.M" || e2e_fail "ARROW~1.M changed"
echo "PASS"
