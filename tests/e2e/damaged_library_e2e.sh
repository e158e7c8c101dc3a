#!/usr/bin/env bash
# A QVMOUSE.LBR that is there but damaged: the program says the library must be there, and once
# the terminal is restored the reason, with the file and the line, is on standard error.
source "$(dirname "$0")/e2e_lib.sh"

printf 'FORM QVOURIS0.AID\nPLACE 2147483647 2147483647\n' >"$E2E_WORK/QVMOUSE.LBR"
e2e_start "$E2E_WORK" bash -c '"$0" 2>"$1"' "$QVMOUSE" "$E2E_WORK/stderr.txt"
e2e_wait_for "THE QVMOUSE.LBR LIBRARY MUST BE IN THE CURRENT DRIVE/DIRECTORY"
e2e_wait_for "Press a key to continue ...."
e2e_keys Enter
e2e_finish 0
expected="qvmouse: the form library cannot be used: C:QVMOUSE.LBR line 2: PLACE: row is a number from 1 to 30"
[[ $(cat "$E2E_WORK/stderr.txt") == "$expected" ]] ||
  e2e_fail "standard error: '$(cat "$E2E_WORK/stderr.txt")', expected '$expected'"
