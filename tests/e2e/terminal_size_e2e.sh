#!/usr/bin/env bash
# qvmouse started on a terminal of 80 x 21, then made larger: 21 rows are too few for the
# editor, so the program says so before the main form shows, naming the 22 rows it needs; at
# 22 rows the main form, the editor and its help show, their blank rows left out.
source "$(dirname "$0")/e2e_lib.sh"

folder=$E2E_WORK/cursors
mkdir -p "$folder"
e2e_shell "$folder" bash --norc --noprofile -i
e2e_tmux resize-window -t "$E2E_SESSION" -x 80 -y 21
printf -v program '%q' "$QVMOUSE"
e2e_line "stty -g > $E2E_WORK/stty.before; clear; $program; echo \"exit=\$?\" > $E2E_WORK/status; stty -g > $E2E_WORK/stty.after"
e2e_wait_for "the screen needs 80 x 22, the terminal has 80 x 21."
if e2e_screen | grep -qF "MOUSE CURSOR EDITOR"; then
  e2e_fail "the main form showed on a terminal too small for the editor"
fi

e2e_tmux resize-window -t "$E2E_SESSION" -x 80 -y 22
e2e_wait_for "MOUSE CURSOR EDITOR"
e2e_keys F10
e2e_wait_for "Cursor shape"
e2e_wait_for "F9 outline/shape"
# F1's help over the editor keeps within the same rows.
e2e_keys F1
e2e_wait_for "Any key: back"
e2e_keys Space
e2e_wait_gone "Any key: back"
e2e_leave_editor
