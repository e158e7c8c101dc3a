#!/usr/bin/env bash
# Makes docs/editor-mode7.png from the program's own output: qvmouse in an 80 x 25 tmux
# terminal, the editor in display mode 5 (screen mode 7) with a small arrow drawn in the grid,
# the host's pointer moved over the preview with a motion report, and F12.
# Usage: scripts/make_docs_picture.sh [QVMOUSE] (default build/default/src/mouse/qvmouse)
set -euo pipefail
cd "$(dirname "$0")/.."
qvmouse=$(realpath "${1:-build/default/src/mouse/qvmouse}")
work=$(mktemp -d)
socket="qv-docs-$$"
trap 'tmux -L "$socket" kill-server >/dev/null 2>&1 || true; rm -rf "$work"' EXIT

keys() {
  for key in "$@"; do
    tmux -L "$socket" send-keys -t docs "$key"
    sleep 0.05
  done
}
wait_for() {
  for _ in $(seq 100); do
    tmux -L "$socket" capture-pane -p -t docs | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  echo "the screen never showed '$1'" >&2
  exit 1
}

printf 'set -g status off\nset -g default-terminal xterm-256color\n' >"$work/tmux.conf"
tmux -L "$socket" -f "$work/tmux.conf" new-session -d -s docs -x 80 -y 25 \
  "cd $(printf %q "$work") && exec $(printf %q "$qvmouse") --screenshot-dir $(printf %q "$work")"
wait_for "MOUSE CURSOR EDITOR"
keys Tab Tab 5 F10
wait_for "Cursor shape"
# An arrow: row n of the grid gets cells 1 to n, for rows 1 to 7, then a short tail.
for row in 1 2 3 4 5 6 7; do
  for ((column = 1; column <= row; column++)); do
    keys Space
    ((column < row)) && keys Right
  done
  for ((column = 1; column < row; column++)); do
    keys Left
  done
  keys Down
done
keys Right Right Space Down Space
# The preview's cell (row 16, column 33 of the 40-column screen, centred on the terminal).
tmux -L "$socket" send-keys -t docs -l $'\e[<35;54;16M'
sleep 0.3
keys F12
for _ in $(seq 50); do
  [[ -s $work/QVSHOT01.PNG ]] && break
  sleep 0.1
done
cp "$work/QVSHOT01.PNG" docs/editor-mode7.png
echo "docs/editor-mode7.png written"
