# Shared steps of the end-to-end tests: each test runs a built program in a real terminal under
# tmux, types as a user would and reads the screen back.
#
# A test sources this file, then calls e2e_start with the command to run in its own folder,
# e2e_keys / e2e_type to type, e2e_wait_for to wait until text shows, and e2e_finish to check
# the exit status and that the terminal was left as it was.

set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/samples_lib.sh"

E2E_SKIP=77
E2E_TIMEOUT_S=${E2E_TIMEOUT_S:-20}

if ! command -v tmux >/dev/null 2>&1; then
  echo "SKIP: tmux is not installed; the end-to-end tests need it (scripts/setup.sh installs it)"
  exit $E2E_SKIP
fi

E2E_WORK=$(mktemp -d "${TMPDIR:-/tmp}/qv-e2e-XXXXXX")
# Each session gets a tmux server of its own, its socket in the test's folder: tests that run
# side by side never see each other's sessions, and a session started after a kill-server
# never meets the server that is still going away.
E2E_SERVERS=0
E2E_SOCKET="$E2E_WORK/tmux-0"
E2E_SESSION="e2e"
# Whatever a program keeps for the user (a recovery file it could not put beside the cursors)
# lands in the test's folder, never in the user's home nor where another test looks.
export HOME="$E2E_WORK/home" XDG_STATE_HOME="$E2E_WORK/home/state"
mkdir -p "$HOME"

# e2e_tmux ARGUMENT...: tmux, talking to the server of the session now running.
e2e_tmux() {
  tmux -S "$E2E_SOCKET" "$@"
}

e2e_end_servers() {
  local n
  for ((n = 1; n <= E2E_SERVERS; n++)); do
    tmux -S "$E2E_WORK/tmux-$n" kill-server >/dev/null 2>&1 || true
  done
}
trap 'e2e_end_servers; chmod -R u+w "$E2E_WORK" 2>/dev/null; rm -rf "$E2E_WORK"' EXIT

e2e_fail() {
  echo "FAIL: $*"
  echo "---- screen ----"
  e2e_screen || true
  echo "----------------"
  exit 1
}

e2e_screen() {
  e2e_tmux capture-pane -p -t "$E2E_SESSION"
}

# e2e_start FOLDER COMMAND...: a shell in an 80 x 25 terminal, in FOLDER, runs COMMAND.
e2e_start() {
  local folder=$1
  shift
  local command
  printf -v command '%q ' "$@"
  e2e_shell "$folder" bash --norc --noprofile -i
  e2e_line "stty -g > $E2E_WORK/stty.before; clear; ${command}; echo \"exit=\$?\" > $E2E_WORK/status; stty -g > $E2E_WORK/stty.after"
}

# e2e_shell FOLDER SHELL...: only the shell, in an 80 x 25 terminal, in FOLDER; the test types
# its command lines with e2e_line. For job control a shell that leaves the terminal's modes as
# it finds them (dash) shows what a program left behind; bash puts its own back.
e2e_shell() {
  local folder=$1
  shift
  local shell
  rm -f "$E2E_WORK/status" "$E2E_WORK/stty.before" "$E2E_WORK/stty.after"
  printf -v shell '%q ' "$@"
  printf 'set -g status off\nset -g default-terminal xterm-256color\n' >"$E2E_WORK/tmux.conf"
  E2E_SERVERS=$((E2E_SERVERS + 1))
  E2E_SOCKET="$E2E_WORK/tmux-$E2E_SERVERS"
  e2e_tmux -f "$E2E_WORK/tmux.conf" new-session -d -s "$E2E_SESSION" -x 80 -y 25 \
    "cd $(printf %q "$folder") && PS1='e2e> ' exec ${shell}"
  e2e_wait_for 'e2e>'
}

# e2e_line TEXT: a command line typed into the shell, then Enter.
e2e_line() {
  e2e_tmux send-keys -t "$E2E_SESSION" -l "$1"
  e2e_tmux send-keys -t "$E2E_SESSION" Enter
}

# e2e_keys KEY...: tmux key names (Escape, Enter, F1, F10, Down, Space, BTab ...), each
# written on its own, as fast as tmux takes them. Keys typed ahead wait for the program, so
# only what the screen shows paces a test; but after an Escape the test waits on the screen
# before a printable key, since ESC and a letter read together are Alt with that letter.
e2e_keys() {
  local key
  for key in "$@"; do
    e2e_tmux send-keys -t "$E2E_SESSION" "$key"
  done
}

# e2e_type TEXT: literal characters.
e2e_type() {
  e2e_tmux send-keys -t "$E2E_SESSION" -l "$1"
}

# e2e_wait_for TEXT: waits until the screen shows TEXT (a fixed string).
e2e_screen_shows() { e2e_screen | grep -qF -- "$1"; }
e2e_wait_for() {
  wait_until "$E2E_TIMEOUT_S" e2e_screen_shows "$1" && return 0
  e2e_fail "the screen never showed '$1'"
}

# e2e_wait_gone TEXT: waits until TEXT has left the screen.
e2e_screen_lacks() { ! e2e_screen_shows "$1"; }
e2e_wait_gone() {
  wait_until "$E2E_TIMEOUT_S" e2e_screen_lacks "$1" && return 0
  e2e_fail "'$1' stayed on the screen"
}

# e2e_title: the pane's title, what the program last asked the terminal to show there.
e2e_title() {
  e2e_tmux display-message -p -t "$E2E_SESSION" '#{pane_title}'
}

# e2e_wait_title TEXT: waits until the pane's title holds TEXT. A program names a file there
# once it is written whole, so this, not the file showing up, says it may be read.
e2e_title_shows() { [[ $(e2e_title) == *"$1"* ]]; }
e2e_wait_title() {
  wait_until "$E2E_TIMEOUT_S" e2e_title_shows "$1" && return 0
  e2e_fail "the title never showed '$1'; it says '$(e2e_title)'"
}

# e2e_finish [STATUS]: waits for the program to end with STATUS (0 by default) and checks that
# the terminal settings are those from before the program.
e2e_finish() {
  local expected=${1:-0}
  wait_until "$E2E_TIMEOUT_S" test -s "$E2E_WORK/stty.after" || e2e_fail "the program did not end"
  grep -qx "exit=$expected" "$E2E_WORK/status" || e2e_fail "exit status: $(cat "$E2E_WORK/status"), expected $expected"
  cmp -s "$E2E_WORK/stty.before" "$E2E_WORK/stty.after" || e2e_fail "the terminal settings were not restored"
  echo "PASS"
}

# e2e_leave_editor: from qvmouse's grid editor back to the main form, then out through the
# confirmation, with exit status 0.
e2e_leave_editor() {
  e2e_keys Escape
  e2e_wait_for "MOUSE CURSOR EDITOR"
  e2e_keys Escape
  e2e_wait_for "Leave the cursor editor?"
  e2e_keys Enter
  e2e_finish 0
}

