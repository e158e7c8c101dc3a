#!/usr/bin/env bash
# Making a new cursor from an empty folder: one cell at row 1, column 1, the hot spot on it,
# saved as NEWCUR; then qvmouse reopens it with the same shape.
source "$(dirname "$0")/e2e_lib.sh"

folder="$E2E_WORK/cursors"
mkdir -p "$folder"

e2e_start "$folder" "$QVMOUSE"
e2e_wait_for "MOUSE CURSOR EDITOR"
e2e_wait_for "C:\\"
e2e_keys F10
e2e_wait_for "Cursor shape"
e2e_keys Space
e2e_wait_for "├*"
e2e_keys Enter
e2e_wait_for "Hot spot"
e2e_keys Down Up Enter
e2e_wait_for "Save the cursor"
e2e_type NEWCUR
e2e_keys Enter
e2e_wait_for "Cursor shape"
e2e_leave_editor

[[ -f $folder/NEWCUR.M ]] || e2e_fail "NEWCUR.M was not written"
expected="00 00 00 00 ff 3f ff 7f$(printf ' ff ff%.0s' {1..14}) 00 80$(printf ' 00 00%.0s' {1..15})"
actual=$(e2e_hex "$folder/NEWCUR.M")
[[ $actual == "$expected" ]] || e2e_fail "NEWCUR.M holds: $actual"
e2e_tmux kill-server

# Reopened by name, the editor shows the saved shape.
e2e_start "$folder" "$QVMOUSE"
e2e_wait_for "MOUSE CURSOR EDITOR"
e2e_keys Tab
e2e_type NEWCUR
e2e_keys F10
e2e_wait_for "Cursor shape"
e2e_screen | grep -q "├\*  " || e2e_fail "the first grid row does not show the saved cell"
[[ $(e2e_screen | grep -c "├\*") -eq 1 ]] || e2e_fail "more than one row shows a set cell"
e2e_leave_editor
