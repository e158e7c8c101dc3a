#!/usr/bin/env bash
# The main form's checks of main_form_errors_e2e.sh from a key script: a wrong directory, a
# display mode the adapter lacks, and the confirmation that Esc stays and Enter leaves.
source "$(dirname "$0")/headless_lib.sh"

folder="$HL_WORK/cursors"
mkdir -p "$folder"

hl_run "$folder" 0 "$QVMOUSE" --adapter cga --keys '
  WAIT "MOUSE CURSOR EDITOR"
  END BS BS BS "NOWHERE" F10
  WAIT "ENTER ENTIRE PATH"
  END BS BS BS BS BS BS BS "C:\\NOPE" F10
  WAIT "INVALID DIRECTORY"
  END BS BS BS BS BS BS BS "C:\\" TAB TAB END BS BS "7" F10
  WAIT "INVALID MODE ON THIS MACHINE" ESC
  WAIT "Leave the cursor editor?" ESC
  WAIT "MOUSE CURSOR EDITOR" ESC
  WAIT "Leave the cursor editor?" RET'

# The message stays on the screen where the script stops.
hl_run "$folder" 3 "$QVMOUSE" --adapter cga --keys 'WAIT "MOUSE CURSOR EDITOR" TAB TAB END BS BS
  "7" F10'
hl_screen_has "INVALID MODE ON THIS MACHINE"
grep -qF "INVALID MODE ON THIS MACHINE" "$HL_ERR" || hl_fail "the last rows do not name the message"
echo PASS
