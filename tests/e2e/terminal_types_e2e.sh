#!/usr/bin/env bash
# qvmouse on other terminals as a shell user meets them: a dumb terminal is refused, a vt100
# shows no padding, Ctrl-Z then fg gives the terminal back and takes it again, drawn anew, and
# Alt with a letter is not taken for Esc.
source "$(dirname "$0")/e2e_lib.sh"

if ! command -v dash >/dev/null 2>&1; then
  echo "SKIP: dash is not installed; the job-control check needs a shell that keeps the modes"
  exit $E2E_SKIP
fi

folder="$E2E_WORK/cursors"
mkdir -p "$folder"

no_padding_shown() {
  if e2e_screen | grep -qF '$<'; then
    e2e_fail "terminfo padding shows as text"
  fi
}

e2e_shell "$folder" dash -i
e2e_line "stty -g > $E2E_WORK/stty.before"
e2e_line "TERM=dumb $(printf %q "$QVMOUSE"); echo \"dumb=\$?\""
e2e_wait_for "dumb cannot place the cursor"
e2e_wait_for "dumb=1"
e2e_line "TERM=vt100 $(printf %q "$QVMOUSE")"
e2e_wait_for "MOUSE CURSOR EDITOR"
no_padding_shown

for round in 1 2; do
  e2e_keys C-z
  e2e_wait_for "Stopped"
  e2e_line "stty -g > $E2E_WORK/stty.stopped"
  e2e_line "clear; fg"
  e2e_wait_for "MOUSE CURSOR EDITOR"  # drawn again in full, without a resize
  e2e_wait_for "F1 list, F10 edit, Esc leave"
  no_padding_shown
  cmp -s "$E2E_WORK/stty.before" "$E2E_WORK/stty.stopped" ||
    e2e_fail "the terminal settings were not restored on Ctrl-Z (round $round)"
done

# Alt with a letter is no Esc: F10 after it still opens the editor.
e2e_keys M-x M-q F10
e2e_wait_for "Cursor shape"
e2e_keys Escape
e2e_wait_for "MOUSE CURSOR EDITOR"
e2e_keys Escape
e2e_wait_for "Leave the cursor editor?"
e2e_keys Enter
e2e_wait_for "e2e>"
e2e_line "echo \"exit=\$?\" > $E2E_WORK/status; stty -g > $E2E_WORK/stty.after"
e2e_finish 0
