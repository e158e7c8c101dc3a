#!/usr/bin/env bash
# qvtest as a user meets it: a screen shortcut, a mode line, the main form run through typed
# commands, and an empty line to leave.
source "$(dirname "$0")/e2e_lib.sh"

e2e_start "$E2E_WORK" "$QVTEST"
e2e_wait_for "Command:"
e2e_type VERSION
e2e_keys Enter
e2e_wait_for "5."

# A screen shortcut: 40-column graphics and back to text, nothing sent.
e2e_type 1
e2e_keys Enter
e2e_wait_for "                    Command:"
e2e_type 0
e2e_keys Enter
e2e_wait_gone "                    Command:"
e2e_wait_for "Command:"

# A mode line is switched to and sent too.
e2e_type "MODE,1"
e2e_keys Enter
e2e_wait_for "                    Command:"
e2e_type "MODE,3"
e2e_keys Enter
e2e_wait_gone "                    Command:"

# Each command shows at the prompt as it is typed, and leaves it once it was carried out and
# the prompt is drawn again.
for command in 'LIBR,C:QVMOUSE.LBR,RC' 'USE,QVOURIS0.AID' 'DISP,REP=C:\' ; do
  e2e_type "$command"
  e2e_wait_for "Command: $command"
  e2e_keys Enter
  e2e_wait_gone "$command"
done
e2e_type "SCRE,VERIF,RC"
e2e_keys Enter
e2e_wait_for "MOUSE CURSOR EDITOR"
e2e_type "ABC"
e2e_keys F10
e2e_wait_for "FK0"
e2e_keys Enter
e2e_finish 0
