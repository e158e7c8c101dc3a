#!/usr/bin/env bash
# Both programs without a display manager and without a terminal (no_display_manager_e2e.sh):
# qvtest in a pipe prints the client's message on standard error and ends with status 1;
# qvmouse shows its message and ends after the script's key with status 0.
source "$(dirname "$0")/headless_lib.sh"

printf 'VERSION\nCOLO,N\n\n' >"$HL_WORK/commands"
HL_INPUT="$HL_WORK/commands" hl_run "$HL_WORK" 1 "$QVTEST" --no-display-manager
[[ $(cat "$HL_ERR") == "qvtest: ERROR: DISPLAY.COM MUST BE LOADED" ]] ||
  hl_fail "standard error: $(cat "$HL_ERR")"
[[ ! -s $HL_OUT ]] || hl_fail "answers without a display manager: $(cat "$HL_OUT")"

hl_run "$HL_WORK" 0 "$QVMOUSE" --no-display-manager --keys '
  WAIT "DISPLAY.COM IS NOT LOADED" WAIT "Press a key to continue ...." RET'
hl_screen_has "DISPLAY.COM IS NOT LOADED"
echo PASS
