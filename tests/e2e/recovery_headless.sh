#!/usr/bin/env bash
# Nothing lost when qvmouse is ended from outside with changes not saved: a hang-up (status
# 129), a termination request (143) and two closes of the window (129) each leave the edited
# shape in a file of its own beside the cursors (ARROW~2.M, as ARROW~1.M is the user's), its
# 68 bytes those a save writes; nothing that was there changes; standard error names the file
# and the next start names it on the main form's message line.
source "$(dirname "$0")/headless_lib.sh"

folder="$HL_WORK/cursors"
mkdir -p "$folder"
e2e_make_samples "$folder"
echo "the user's own" >"$folder/ARROW~1.M"

# The reference: the same edit saved as REF.M, the hot spot ARROW's own.
edit='TAB "ARROW" F10 WAIT "Cursor shape" RIGHT RIGHT SPACE'
hl_run "$HL_WORK" 3 "$QVMOUSE" --drive "C=$folder" --keys "$edit
  RET WAIT \"Hot spot\" RET WAIT \"Save the cursor\" END BS BS BS BS BS \"REF\" RET
  WAIT \"Saved C:\\\\REF.M\""
mv "$folder/REF.M" "$HL_WORK/REF.M"
sums() { (cd "$folder" && md5sum -- *) | grep -v -- "$1"; }

# ended_with SIGNAL STATUS KEPT: the edit, then the signal while the program waits; the kept
# file must be KEPT.
ended_with() {
  local signal=$1 expected=$2 kept=$3 status=0
  local before trace="$HL_WORK/trace.$signal"
  before=$(sums "$kept")
  (cd "$folder" && exec "$QVMOUSE" --headless --trace "$trace" --keys "$edit PAUSE 30000") \
    >"$HL_OUT" 2>"$HL_ERR" </dev/null &
  local child=$!
  hl_wait_for_line "$trace" '^RECO,L1, 3'
  kill "-$signal" "$child"
  wait "$child" || status=$?
  ((status == expected)) || hl_fail "$signal: status $status, expected $expected"
  grep -qF "qvmouse: the unsaved shape is kept in C:\\$kept ($folder/$kept)" "$HL_ERR" ||
    hl_fail "$signal: standard error does not name $kept"
  cmp -s "$folder/$kept" "$HL_WORK/REF.M" ||
    hl_fail "$signal: $kept holds $(e2e_hex "$folder/$kept"), a save $(e2e_hex "$HL_WORK/REF.M")"
  [[ $(sums "$kept") == "$before" ]] || hl_fail "$signal: a file that was there changed"
}

ended_with HUP 129 'ARROW~2.M'
ended_with TERM 143 'ARROW~3.M'

# The window's close: the first asks, the second ends the program with the shape kept.
hl_run "$folder" 129 "$QVMOUSE" --keys "$edit CLOSE WAIT \"Drop the changes?\" CLOSE"
grep -qF 'kept in C:\ARROW~4.M' "$HL_ERR" || hl_fail "the close did not keep ARROW~4.M"
cmp -s "$folder/ARROW~4.M" "$HL_WORK/REF.M" || hl_fail "ARROW~4.M is not what a save writes"
# Said yes to, the question drops the changes: nothing is kept.
hl_run "$folder" 129 "$QVMOUSE" --keys "$edit CLOSE WAIT \"Drop the changes?\" \"y\""
[[ ! -e $folder/ARROW~5.M && ! -s $HL_ERR ]] || hl_fail "a dropped change was kept"

# The next start in the folder says what was kept.
hl_run "$folder" 0 "$QVMOUSE" --keys 'WAIT "Unsaved changes were kept in ARROW~" ESC RET'
echo PASS
