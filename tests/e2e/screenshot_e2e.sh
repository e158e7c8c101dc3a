#!/usr/bin/env bash
# F12 in the terminal: the screen as it is goes to QVSHOT01.PNG, then QVSHOT02.PNG, in the
# folder given; the terminal's title says so and the program's screen stays as it was.
source "$(dirname "$0")/e2e_lib.sh"

folder="$E2E_WORK/cursors"
shots="$E2E_WORK/shots"
mkdir -p "$folder" "$shots"
printf 'kept' >"$shots/QVSHOT01.PNG"

# The width and height a PNG file gives in its header, as "W H".
png_size() {
  od -An -tu1 -j16 -N8 "$1" | awk '{ print $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }'
}

e2e_start "$folder" "$QVMOUSE" --screenshot-dir "$shots"
e2e_wait_for "MOUSE CURSOR EDITOR"
e2e_wait_for "C:\\"
before=$(e2e_screen)
e2e_keys F12
e2e_wait_title "QVSHOT02.PNG"
[[ -s $shots/QVSHOT02.PNG ]] || e2e_fail "F12 wrote no QVSHOT02.PNG"
[[ $(cat "$shots/QVSHOT01.PNG") == kept ]] || e2e_fail "QVSHOT01.PNG was written over"
[[ $(head -c 8 "$shots/QVSHOT02.PNG" | od -An -tx1 | tr -d ' \n') == 89504e470d0a1a0a ]] ||
  e2e_fail "QVSHOT02.PNG is no PNG"
[[ $(png_size "$shots/QVSHOT02.PNG") == "640 400" ]] ||
  e2e_fail "QVSHOT02.PNG is $(png_size "$shots/QVSHOT02.PNG"), not the VGA text screen's 640 400"
[[ $(e2e_screen) == "$before" ]] || e2e_fail "the screen changed with F12"

# The key never reaches the program: Esc and Enter still leave from the main form.
e2e_keys Escape
e2e_wait_for "Leave the cursor editor?"
e2e_keys Enter
e2e_finish 0
