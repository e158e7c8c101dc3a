#!/usr/bin/env bash
# qvmouse inside tmux leaves the pane as it found it: its title (what a status bar shows) is the
# same while the program runs and after it, whatever the start-up asked the terminal.
source "$(dirname "$0")/e2e_lib.sh"

folder="$E2E_WORK/cursors"
mkdir -p "$folder"

# e2e_start's steps, with the title read before the program starts.
e2e_shell "$folder" bash --norc --noprofile -i
title_before=$(e2e_title)
e2e_line "stty -g > $E2E_WORK/stty.before; clear; $(printf %q "$QVMOUSE"); echo \"exit=\$?\" > $E2E_WORK/status; stty -g > $E2E_WORK/stty.after"
e2e_wait_for "MOUSE CURSOR EDITOR"
[[ $(e2e_title) == "$title_before" ]] || e2e_fail "the pane's title became '$(e2e_title)'"
e2e_keys Escape
e2e_wait_for "Leave the cursor editor?"
e2e_keys Enter
e2e_finish 0
[[ $(e2e_title) == "$title_before" ]] || e2e_fail "the pane's title stayed '$(e2e_title)'"
