#!/usr/bin/env bash
# Bursts of cursor keys into the grid editor, faster than it draws: every sequence arrives
# whole, none is cut into an Esc and letters that would leave the editor.
source "$(dirname "$0")/e2e_lib.sh"

folder="$E2E_WORK/cursors"
mkdir -p "$folder"

e2e_start "$folder" "$QVMOUSE"
e2e_wait_for "MOUSE CURSOR EDITOR"
e2e_keys F10
e2e_wait_for "Cursor shape"

burst=()
for _ in {1..100}; do
  burst+=(Right Down Left Up)
done
for _ in {1..10}; do
  e2e_tmux send-keys -t "$E2E_SESSION" "${burst[@]}"
done

# Back where it started, a Space marks the first cell once every key has been read.
e2e_keys Space
e2e_wait_for "├*"
e2e_screen | grep -qF "Cursor shape" || e2e_fail "the editor was left"
e2e_keys Space
e2e_wait_gone "├*"
e2e_leave_editor
