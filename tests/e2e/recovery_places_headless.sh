#!/usr/bin/env bash
# A recovery file always lands somewhere. When the cursor folder cannot take the unsaved shape
# (full, out of inodes, read-only, removed, every recovery name taken), it goes to the state
# folder (${XDG_STATE_HOME:-~/.local/state}/qvmouse/recovery/), then to a file of its own in
# $TMPDIR, and when nothing takes it standard error carries its 68 bytes as hex and the shape as
# text. Standard error names the real place, also when the cursor folder was renamed meanwhile.
# Full, inode-less and read-only folders are small tmpfs mounts, in a mount namespace of the
# test's own.
if [[ -z ${QV_PRIVATE_MOUNTS:-} ]]; then
  if ! unshare -m --propagation private true 2>/dev/null; then
    echo "SKIP: cannot make a mount namespace (unshare -m needs root); the small file systems need one"
    exit 77
  fi
  QV_PRIVATE_MOUNTS=1 exec unshare -m --propagation private bash "$0" "$@"
fi
source "$(dirname "$0")/headless_lib.sh"
trap 'umount -l "$HL_WORK"/mnt/* 2>/dev/null; rm -rf "$HL_WORK"' EXIT

# mount_small NAME OPTIONS: a tmpfs of its own at $HL_WORK/mnt/NAME.
mount_small() {
  mkdir -p "$HL_WORK/mnt/$1"
  if ! mount -t tmpfs -o "$2" tmpfs "$HL_WORK/mnt/$1"; then
    echo "SKIP: cannot mount a tmpfs (mount -t tmpfs -o $2)"
    exit 77
  fi
  echo "$HL_WORK/mnt/$1"
}

# What a save of the edit writes: the bytes every kept file must hold.
ref="$HL_WORK/REF.M"
(cd "$HL_WORK" && HOME="$HL_WORK" "$QVMOUSE" --headless --keys 'F10 WAIT "Cursor shape" SPACE
  RET WAIT "Hot spot" RET WAIT "Save the cursor" END BS BS BS BS BS BS BS BS "REF" RET
  WAIT "Saved C:\\REF.M" ESC ESC RET' >/dev/null 2>&1) || true
[[ -s $ref ]] || hl_fail "the reference save made no REF.M"

# hung_up_in FOLDER [STEP]: qvmouse in FOLDER sets the first cell of a new shape; STEP (a
# command) runs once the cell is set, then a hang-up ends it with status 129. Its standard
# error is in $HL_ERR. The environment is the caller's (XDG_STATE_HOME, HOME, TMPDIR).
hung_up_in() {
  local folder=$1 step=${2:-} trace="$HL_WORK/trace" status=0
  rm -f "$trace"
  (cd "$folder" && exec "$QVMOUSE" --headless --trace "$trace" \
    --keys 'F10 WAIT "Cursor shape" SPACE PAUSE 30000') >"$HL_OUT" 2>"$HL_ERR" </dev/null &
  local child=$!
  hl_wait_for_line "$trace" 'RECO,L1, 1'
  if [[ -n $step ]]; then
    eval "$step"
  fi
  kill -HUP "$child"
  wait "$child" || status=$?
  ((status == 129)) || hl_fail "status $status, expected 129 ($folder)"
}

# expect_said TEXT: standard error holds TEXT.
expect_said() {
  grep -qF -- "$1" "$HL_ERR" || hl_fail "standard error does not say: $1"
}

# expect_kept FILE: FILE holds what a save writes.
expect_kept() {
  cmp -s "$1" "$ref" || hl_fail "$1 holds $(e2e_hex "$1" 2>&1), a save $(e2e_hex "$ref")"
}

state="$HL_WORK/state"
export XDG_STATE_HOME="$state" TMPDIR="$HL_WORK/tmp" HOME="$HL_WORK/home"
mkdir -p "$TMPDIR" "$HOME"
landed="$state/qvmouse/recovery"

# The cursor folder full: the state folder takes it, under the name the folder would have had.
full=$(mount_small full size=16k)
dd if=/dev/zero of="$full/FILLER" bs=4k 2>/dev/null || true
hung_up_in "$full"
expect_said "qvmouse: the unsaved shape could not be kept in C:\\CURSOR~1.M: DOS error 61; it is kept in $landed/CURSOR~1.M"
expect_kept "$landed/CURSOR~1.M"

# Out of inodes, with the state folder under HOME when XDG_STATE_HOME is not set.
inodes=$(mount_small inodes nr_inodes=4,size=1m)
for n in 1 2 3 4 5; do { : >"$inodes/FILE$n"; } 2>/dev/null || break; done
XDG_STATE_HOME='' hung_up_in "$inodes"
expect_said "could not be kept in C:\\CURSOR~1.M: DOS error"
expect_said "; it is kept in $HOME/.local/state/qvmouse/recovery/CURSOR~1.M"
expect_kept "$HOME/.local/state/qvmouse/recovery/CURSOR~1.M"

# Read-only: the next free name of the state folder.
readonly_folder=$(mount_small readonly ro,size=16k)
hung_up_in "$readonly_folder"
expect_said "could not be kept in C:\\CURSOR~1.M: DOS error"
expect_said "; it is kept in $landed/CURSOR~2.M"
expect_kept "$landed/CURSOR~2.M"

# Removed while qvmouse ran.
mkdir -p "$HL_WORK/gone"
hung_up_in "$HL_WORK/gone" 'rm -rf "$HL_WORK/gone"'
expect_said "could not be kept in C:\\CURSOR~1.M: DOS error 71; it is kept in $landed/CURSOR~3.M"
expect_kept "$landed/CURSOR~3.M"

# Every recovery name of the cursor folder taken.
taken="$HL_WORK/taken"
mkdir -p "$taken"
for n in $(seq 1 9); do echo "the user's own" >"$taken/CURSOR~$n.M"; done
for n in $(seq 10 99); do echo "the user's own" >"$taken/CURSO~$n.M"; done
hung_up_in "$taken"
expect_said "could not be kept: every name up to CURSO~99.M is taken; it is kept in $landed/CURSOR~4.M"
expect_kept "$landed/CURSOR~4.M"
[[ $(cat "$taken"/* | sort -u) == "the user's own" ]] || hl_fail "a file of the user's changed"

# The state folder read-only as well: a file of its own in $TMPDIR.
state_readonly=$(mount_small state ro,size=16k)
XDG_STATE_HOME="$state_readonly" hung_up_in "$full"
expect_said "DOS error 61, nor in $state_readonly/qvmouse/recovery: Read-only file system; it is kept in $TMPDIR/qvmouse-CURSOR~1-"
in_tmp=("$TMPDIR"/qvmouse-CURSOR~1-??????.M)
((${#in_tmp[@]} == 1)) && [[ -f ${in_tmp[0]} ]] || hl_fail "no one file in $TMPDIR: ${in_tmp[*]}"
expect_said "it is kept in ${in_tmp[0]}"
expect_kept "${in_tmp[0]}"

# Nowhere to write: the bytes and the shape on standard error.
XDG_STATE_HOME="$state_readonly" TMPDIR="$state_readonly" hung_up_in "$full"
expect_said ", nor in $state_readonly: Read-only file system; here are its 68 bytes in hex, then as text:"
grep -A2 'bytes in hex' "$HL_ERR" | tail -n 2 | tr -d '\n' >"$HL_WORK/hex"
[[ $(cat "$HL_WORK/hex") == "$(od -An -v -tx1 "$ref" | tr -d ' \n')" ]] ||
  hl_fail "the hex on standard error is not a save's: $(cat "$HL_WORK/hex")"
expect_said "hot spot: column 1, row 1"
grep -qx ' 1  \*#\.\{14\}' "$HL_ERR" || hl_fail "standard error does not show the shape's first row"

# The cursor folder renamed while qvmouse ran: the file goes with it, and so does the message.
mkdir -p "$HL_WORK/before"
hung_up_in "$HL_WORK/before" 'mv "$HL_WORK/before" "$HL_WORK/after"'
expect_said "qvmouse: the unsaved shape is kept in C:\\CURSOR~1.M ($HL_WORK/after/CURSOR~1.M)"
expect_kept "$HL_WORK/after/CURSOR~1.M"
echo PASS
