#!/usr/bin/env bash
# The main form's checks as a user meets them: a wrong directory, a display mode the adapter
# lacks, and the confirmation that Esc stays and Enter leaves.
source "$(dirname "$0")/e2e_lib.sh"

folder="$E2E_WORK/cursors"
mkdir -p "$folder"

e2e_start "$folder" "$QVMOUSE" --adapter cga
e2e_wait_for "MOUSE CURSOR EDITOR"
e2e_keys End BSpace BSpace BSpace
e2e_type "NOWHERE"
e2e_keys F10
e2e_wait_for "ENTER ENTIRE PATH"
e2e_keys End BSpace BSpace BSpace BSpace BSpace BSpace BSpace
e2e_type 'C:\NOPE'
e2e_keys F10
e2e_wait_for "INVALID DIRECTORY"
e2e_keys End BSpace BSpace BSpace BSpace BSpace BSpace BSpace
e2e_type 'C:\'
e2e_keys Tab Tab End BSpace BSpace
e2e_type 7
e2e_keys F10
e2e_wait_for "INVALID MODE ON THIS MACHINE"

e2e_keys Escape
e2e_wait_for "Leave the cursor editor?"
e2e_keys Escape
e2e_wait_gone "Leave the cursor editor?"
e2e_wait_for "MOUSE CURSOR EDITOR"
e2e_keys Escape
e2e_wait_for "Leave the cursor editor?"
e2e_keys Enter
e2e_finish 0
