#!/usr/bin/env bash
# The outline view as a user meets it in a terminal: a cursor file made elsewhere, with an
# inverted cell, a black pixel away from the shape and a see-through one beside it, is opened;
# the shape view marks them, F9 shows the outline, a toggle there is undone, and the file saved
# without a change comes back byte for byte.
source "$(dirname "$0")/e2e_lib.sh"

folder="$E2E_WORK/cursors"
mkdir -p "$folder"
# Hot spot 0, 0; screen mask BFFF 3FFF FFFF ... FFFE; cursor mask 8000 8000, then 0.
printf '\x00\x00\x00\x00\xff\xbf\xff\x3f\xff\xff' >"$folder/ODD.M"
for _ in {1..12}; do printf '\xff\xff' >>"$folder/ODD.M"; done
printf '\xfe\xff\x00\x80\x00\x80' >>"$folder/ODD.M"
for _ in {1..14}; do printf '\x00\x00' >>"$folder/ODD.M"; done
before=$(e2e_hex "$folder/ODD.M")

e2e_start "$folder" "$QVMOUSE"
e2e_wait_for "MOUSE CURSOR EDITOR"
e2e_keys Tab
e2e_type ODD
e2e_keys F10
e2e_wait_for "Cursor shape"
e2e_wait_for "├~               "
e2e_wait_for "├               ■"
e2e_keys F9
e2e_wait_for "Screen outline"
e2e_wait_for "├ #              "
e2e_keys Space
e2e_wait_for "├##              "
e2e_keys F7
e2e_wait_for "├ #              "
e2e_keys F9
e2e_wait_for "├~               "
e2e_keys Enter
e2e_wait_for "Hot spot"
e2e_keys Enter
e2e_wait_for "Save the cursor"
e2e_keys Enter
e2e_wait_for "Saved C:\\ODD.M"
after=$(e2e_hex "$folder/ODD.M")
[[ $after == "$before" ]] || e2e_fail "ODD.M changed: $after (was $before)"
e2e_leave_editor
