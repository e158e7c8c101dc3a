#!/usr/bin/env bash
# On the terminal, a signal from outside ends the program through its usual end: SIGTERM and
# SIGHUP give 143 and 129, the terminal's settings come back, and --dump-screen holds the
# last screen.
source "$(dirname "$0")/e2e_lib.sh"

folder="$E2E_WORK/cursors"
mkdir -p "$folder"
e2e_make_samples "$folder"

for case in TERM:143 HUP:129; do
  rm -f "$E2E_WORK/last.txt"
  e2e_start "$folder" "$QVMOUSE" --dump-screen "$E2E_WORK/last.txt"
  e2e_wait_for "MOUSE CURSOR EDITOR"
  shell_pid=$(e2e_tmux display -p -t "$E2E_SESSION" '#{pane_pid}')
  kill "-${case%%:*}" "$(pgrep -P "$shell_pid" -x qvmouse)"
  e2e_finish "${case##*:}"
  grep -q "MOUSE CURSOR EDITOR" "$E2E_WORK/last.txt" || e2e_fail "SIG${case%%:*}: no screen dump"
  e2e_tmux kill-server >/dev/null 2>&1 || true
done
