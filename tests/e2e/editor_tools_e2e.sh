#!/usr/bin/env bash
# The editor's tools and questions as a user meets them: a cell drawn, flipped, shifted, undone;
# saved under the name of another cursor, the replace question refused and then accepted.
source "$(dirname "$0")/e2e_lib.sh"

folder="$E2E_WORK/cursors"
mkdir -p "$folder"
e2e_make_samples "$folder"
cp "$folder/HAND.M" "$E2E_WORK/HAND.before"

e2e_start "$folder" "$QVMOUSE"
e2e_wait_for "MOUSE CURSOR EDITOR"
e2e_keys F10
e2e_wait_for "Cursor shape"
e2e_keys Space
e2e_wait_for "├*               "
e2e_keys F4
e2e_wait_for "├               *"
e2e_keys S-Left
e2e_wait_for "├              * "
e2e_keys F7 F7
e2e_wait_for "├*               "
e2e_keys Enter
e2e_wait_for "Hot spot"
e2e_keys Down Up Enter
e2e_wait_for "Save the cursor"
e2e_type HAND
e2e_keys Enter
e2e_wait_for "Replace HAND.M"
e2e_keys Escape
e2e_wait_gone "Replace HAND.M"
e2e_wait_for "Save the cursor"
cmp -s "$folder/HAND.M" "$E2E_WORK/HAND.before" || e2e_fail "HAND.M changed though the user said no"
e2e_keys Enter
e2e_wait_for "Replace HAND.M"
e2e_keys y
e2e_wait_for "Saved C:\\HAND.M"
expected="00 00 00 00 ff 3f ff 7f$(printf ' ff ff%.0s' {1..14}) 00 80$(printf ' 00 00%.0s' {1..15})"
actual=$(e2e_hex "$folder/HAND.M")
[[ $actual == "$expected" ]] || e2e_fail "HAND.M holds: $actual"

# Nothing changed since the save: Esc leaves the editor without a question.
e2e_leave_editor
