#!/usr/bin/env bash
# The user's cursor folder, ${XDG_DATA_HOME:-~/.local/share}/qvmouse/cursors, as scripts/run.sh
# sets it up: made on first use with the sample cursors; a cursor the user saves there, and a
# file of the user's under a sample's name (in any case), survive a rebuild of the samples and
# every later set-up; a sample the user deleted comes back. A relative XDG_DATA_HOME counts as
# unset. The folders are the test's own (XDG_DATA_HOME and HOME point into its work folder).
source "$(dirname "$0")/headless_lib.sh"

setup_step=$(dirname "$0")/../../scripts/cursor_folder.sh
samples="$HL_WORK/sample_cursors" # as the build draws them
mkdir -p "$samples"
e2e_make_samples "$samples"
export HOME="$HL_WORK/home" XDG_DATA_HOME="$HL_WORK/data"
folder="$XDG_DATA_HOME/qvmouse/cursors"

set_up() {
  local printed
  printed=$("$setup_step" "$samples") || hl_fail "the set-up step failed"
  [[ $printed == "$folder" ]] || hl_fail "the set-up step named '$printed', not $folder"
}
sums() { (cd "$folder" && md5sum -- *); }

set_up
for sample in "$samples"/*.M; do
  cmp -s "$sample" "$folder/${sample##*/}" || hl_fail "${sample##*/} was not copied in"
done

# The user saves a cursor of their own there, and puts their own shapes under two samples' names.
hl_run "$folder" 0 "$QVMOUSE" --keys 'WAIT "MOUSE CURSOR EDITOR" F10 WAIT "Cursor shape"
  SPACE RET WAIT "Hot spot" RET WAIT "Save the cursor" "MINE" RET WAIT "Saved C:\\MINE.M" ESC
  WAIT "MOUSE CURSOR EDITOR" ESC WAIT "Leave the cursor editor?" RET'
[[ -s $folder/MINE.M ]] || hl_fail "the user's cursor was not saved"
cp "$folder/MINE.M" "$folder/ARROW.M"
rm "$folder/HAND.M"
cp "$folder/MINE.M" "$folder/hand.m"
users=$(sums)

# A rebuild draws the samples again; the set-up step runs again; a sample is deleted by the user.
e2e_make_samples "$samples"
set_up
[[ $(sums) == "$users" ]] || hl_fail "the set-up changed the user's files: $(sums)"
rm "$folder/CROSS.M"
e2e_make_samples "$samples"
set_up
cmp -s "$samples/CROSS.M" "$folder/CROSS.M" || hl_fail "the deleted sample did not come back"
[[ $(sums | grep -v CROSS.M) == "$(grep -v CROSS.M <<<"$users")" ]] || hl_fail "the user's files changed: $(sums)"
[[ ! -e $folder/HAND.M ]] || hl_fail "HAND.M was copied beside the user's hand.m"

# A relative XDG_DATA_HOME counts as unset: the folder is under HOME.
(cd "$HL_WORK" && XDG_DATA_HOME=data "$setup_step" "$samples") >"$HL_OUT" ||
  hl_fail "the set-up step failed"
[[ $(cat "$HL_OUT") == "$HOME/.local/share/qvmouse/cursors" ]] || hl_fail "folder $(cat "$HL_OUT")"
[[ -f $HOME/.local/share/qvmouse/cursors/ARROW.M ]] || hl_fail "no samples under HOME"
echo PASS
