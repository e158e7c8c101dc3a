#!/usr/bin/env bash
# The damaged library of damaged_library_e2e.sh without a terminal: the program's message on the
# screen, a key, status 0, and the reason with the file and the line on standard error.
source "$(dirname "$0")/headless_lib.sh"

printf 'FORM QVOURIS0.AID\nPLACE 2147483647 2147483647\n' >"$HL_WORK/QVMOUSE.LBR"
hl_run "$HL_WORK" 0 "$QVMOUSE" --keys '
  WAIT "THE QVMOUSE.LBR LIBRARY MUST BE IN THE CURRENT DRIVE/DIRECTORY"
  WAIT "Press a key to continue ...." RET'
expected="qvmouse: the form library cannot be used: C:QVMOUSE.LBR line 2: PLACE: row is a number from 1 to 30"
[[ $(cat "$HL_ERR") == "$expected" ]] || hl_fail "standard error: '$(cat "$HL_ERR")', expected '$expected'"

# A script that stops on the message: status 3, with the script's message.
hl_run "$HL_WORK" 3 "$QVMOUSE" --keys 'WAIT "Press a key to continue ...."'
grep -qF "the key script ran out" "$HL_ERR" || hl_fail "no message for the script's end"
echo PASS
