#!/usr/bin/env bash
# Where the screen dump and the trace go when their path names no plain file: a character
# device (/dev/null, standard output on a pipe) takes them as a file would, and so does a FIFO
# that a program reads; a block device is refused, so no disk is ever written under its file
# system, and a FIFO that nobody reads is refused at once rather than waited on. A refusal is a
# clear message and status 1.
source "$(dirname "$0")/headless_lib.sh"

leave='WAIT "Esc leave" ESC "Y"'
disk="block device (a disk), not a file"
unread="pipe (FIFO) that no program reads"

# run_qvmouse OPTION...: the program leaves its main form; ended after 20 s if it hangs (124).
run_qvmouse() {
  status=0
  (cd "$HL_WORK" && timeout 20 "$QVMOUSE" --keys "$leave" "$@" </dev/null >"$HL_OUT" \
    2>"$HL_ERR") || status=$?
}

mkfifo "$HL_WORK/pipe" "$HL_WORK/pipe.png"
# A node of a loop device, in this test's own folder: never opened, so never a real disk's.
kinds=(pipe)
if mknod "$HL_WORK/disk" b 7 200 2>/dev/null && mknod "$HL_WORK/disk.png" b 7 200; then
  kinds+=(disk)
else
  echo "note: no block device node can be made here (not root): only the FIFOs are tried"
fi
for kind in "${kinds[@]}"; do
  why=$unread
  if [[ $kind == disk ]]; then why=$disk; fi
  file="$HL_WORK/$kind"
  while IFS='|' read -r option path message; do
    run_qvmouse "$option" "$path"
    ((status == 1)) || hl_fail "$option $path: exit status $status, expected 1"
    [[ $(cat "$HL_ERR") == "qvmouse: $message" ]] || hl_fail "$option $path: $(cat -v "$HL_ERR")"
  done <<CASES
--dump-screen|$file|cannot write the screen dump '$file': it is a $why
--dump-screen|$file.png|cannot write the screen dump: cannot write the picture: it is a $why ('$file.png')
--trace|$file|cannot open the trace file '$file': it is a $why
CASES
done
[[ ! -s $HL_WORK/pipe && ! -s $HL_WORK/pipe.png ]] || hl_fail "a FIFO holds bytes"

# Character devices and read pipes take what is written to them.
for option in --dump-screen --trace; do
  run_qvmouse "$option" /dev/null
  ((status == 0)) || hl_fail "$option /dev/null: exit status $status: $(cat "$HL_ERR")"
done
status=0
(cd "$HL_WORK" && "$QVMOUSE" --keys "$leave" --dump-screen /dev/stdout </dev/null 2>"$HL_ERR" |
  cat >"$HL_WORK/piped") || status=$?
((status == 0)) || hl_fail "--dump-screen /dev/stdout on a pipe: status $status: $(cat "$HL_ERR")"
grep -q "MOUSE CURSOR EDITOR" "$HL_WORK/piped" || hl_fail "nothing came through standard output"
# This shell holds the FIFO open for reading (and writing, so the open never waits) meanwhile.
exec 3<>"$HL_WORK/pipe"
run_qvmouse --dump-screen "$HL_WORK/pipe"
((status == 0)) || hl_fail "--dump-screen to a read FIFO: status $status: $(cat "$HL_ERR")"
dd bs=64k count=1 iflag=nonblock status=none <&3 >"$HL_WORK/read" || true
exec 3<&-
grep -q "MOUSE CURSOR EDITOR" "$HL_WORK/read" || hl_fail "nothing came through the FIFO"
echo PASS
