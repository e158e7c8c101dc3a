#!/usr/bin/env bash
# The bursts of key_bursts_e2e.sh from a key file: a thousand rounds of cursor keys into the
# grid editor bring it back where it started, still in the editor, where Space marks the first
# cell and a second Space clears it.
source "$(dirname "$0")/headless_lib.sh"

folder="$HL_WORK/cursors"
mkdir -p "$folder"
{
  echo 'WAIT "MOUSE CURSOR EDITOR" F10 WAIT "Cursor shape"'
  for _ in {1..1000}; do
    echo 'RIGHT DOWN LEFT UP'
  done
  echo 'SPACE WAIT "├*" WAIT "Cursor shape"'
} >"$HL_WORK/burst.keys"

hl_run "$folder" 3 "$QVMOUSE" --keys-file "$HL_WORK/burst.keys"
hl_screen_has "Cursor shape" "├*  "
[[ $(grep -c "├\*" "$HL_SCREEN") -eq 1 ]] || hl_fail "more than the first cell is set"

hl_run "$folder" 0 "$QVMOUSE" --keys-file "$HL_WORK/burst.keys" --keys '
  SPACE ESC WAIT "MOUSE CURSOR EDITOR" ESC WAIT "Leave the cursor editor?" RET'
echo PASS
