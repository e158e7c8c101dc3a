#!/usr/bin/env bash
# Both programs without a display manager: their messages, a key, exit status 0, and the
# terminal left as it was.
source "$(dirname "$0")/e2e_lib.sh"

e2e_start "$E2E_WORK" "$QVTEST" --no-display-manager
e2e_wait_for "ERROR: DISPLAY.COM MUST BE LOADED"
e2e_wait_for "Strike a key"
e2e_keys x
e2e_finish 0
e2e_tmux kill-server

e2e_start "$E2E_WORK" "$QVMOUSE" --no-display-manager
e2e_wait_for "DISPLAY.COM IS NOT LOADED"
e2e_wait_for "Press a key to continue ...."
e2e_keys Enter
e2e_finish 0
