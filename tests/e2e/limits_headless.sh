#!/usr/bin/env bash
# The edges of the programs' inputs and outputs without a terminal: qvtest's answers that cannot
# be written, command lines longer than the prompt takes, key files too large to be scripts,
# the screen dump that cannot be written, and the signals that end a run still writing it.
source "$(dirname "$0")/headless_lib.sh"

# Answers of more than any pipe holds (64 KiB, 1 MiB at most where a program enlarged it): 2 MB
# of "no command refused", so that a reader who takes one line is gone before the last is
# written, however the two are scheduled.
head -n 120000 < <(yes DIAG) >"$HL_WORK/many"

# Standard output that fails: status 1 and the reason, whether the disk is full or the reader
# gone (with SIGPIPE ignored, as some shells and services leave it); with SIGPIPE as it comes,
# the signal ends it (141).
status=0
"$QVTEST" <"$HL_WORK/many" >/dev/full 2>"$HL_ERR" || status=$?
((status == 1)) || hl_fail "/dev/full: status $status"
grep -q "cannot write the answers to standard output: No space left on device" "$HL_ERR" ||
  hl_fail "/dev/full: $(cat "$HL_ERR")"
statuses=$(bash -c 'trap "" PIPE; "$1" <"$2" 2>"$3" | head -n 1 >/dev/null; echo "${PIPESTATUS[0]}"' \
  _ "$QVTEST" "$HL_WORK/many" "$HL_ERR")
[[ $statuses == 1 ]] || hl_fail "reader gone, SIGPIPE ignored: status $statuses"
grep -q "standard output: Broken pipe" "$HL_ERR" || hl_fail "reader gone: $(cat "$HL_ERR")"
statuses=$(bash -c '"$1" <"$2" | head -n 1 >/dev/null; echo "${PIPESTATUS[0]}"' _ "$QVTEST" \
  "$HL_WORK/many")
[[ $statuses == 141 ]] || hl_fail "reader gone: status $statuses"
for program in "$QVMOUSE" "$QVTEST"; do
  for option in --help --version; do
    status=0
    "$program" "$option" >/dev/full 2>"$HL_ERR" || status=$?
    ((status == 1)) || hl_fail "$(basename "$program") $option >/dev/full: status $status"
    grep -q "cannot write standard output: No space left on device" "$HL_ERR" ||
      hl_fail "$(basename "$program") $option >/dev/full: $(cat "$HL_ERR")"
  done
done

# A line longer than the prompt takes is refused and answered with an empty line; the lines
# around it go on. A line of 10 MB costs no more than one of 256 bytes.
{
  echo "COLO,N"
  head -c 256 /dev/zero | tr '\0' 'A'
  echo
  head -c 10000000 /dev/zero | tr '\0' 'B'
  echo
  head -c 255 /dev/zero | tr '\0' 'C'
  echo
  echo "VERSION"
} >"$HL_WORK/long"
# The line of 255 letters is typed whole, and refused as the unknown command it is (status 4).
HL_INPUT="$HL_WORK/long" hl_run "$HL_WORK" 4 "$QVTEST"
[[ $(wc -l <"$HL_OUT") -eq 5 && -z $(sed -n 2p "$HL_OUT") && -z $(sed -n 3p "$HL_OUT") ]] ||
  hl_fail "answers: $(head -c 400 "$HL_OUT")"
[[ $(sed -n 5p "$HL_OUT") == 5.* ]] || hl_fail "VERSION after the long lines: $(sed -n 5p "$HL_OUT")"
long_command=$(head -c 255 /dev/zero | tr '\0' 'C')
expected=$(printf '%s\n' "qvtest: line 2 is longer than 255 characters: not sent" \
  "qvtest: line 3 is longer than 255 characters: not sent" \
  "qvtest: line 4: $long_command: unknown command \"$long_command\"")
[[ $(cat "$HL_ERR") == "$expected" ]] || hl_fail "refusals: $(cat "$HL_ERR")"

# Key files: an endless one is refused at once, as larger than 1 MiB; a script's own words with
# escape sequences come back escaped; a byte-order mark is no part of the script.
hl_run "$HL_WORK" 2 "$QVMOUSE" --keys-file /dev/zero
grep -q "the key file '/dev/zero' is larger than 1 MiB" "$HL_ERR" || hl_fail "$(cat "$HL_ERR")"
printf 'RET \033]0;owned\007 RET\n' >"$HL_WORK/escape.keys"
hl_run "$HL_WORK" 2 "$QVMOUSE" --keys-file "$HL_WORK/escape.keys"
grep -qF "unknown key name '\\x1B]0;owned\\x07'" "$HL_ERR" || hl_fail "$(cat -v "$HL_ERR")"
if grep -q $'\033' "$HL_ERR"; then hl_fail "an escape byte reached standard error"; fi
printf '\357\273\277WAIT "Command:"\n' >"$HL_WORK/mark.keys"
printf 'COLO,N\n' >"$HL_WORK/commands"
HL_INPUT="$HL_WORK/commands" hl_run "$HL_WORK" 0 "$QVTEST" --keys-file "$HL_WORK/mark.keys"
hl_run "$HL_WORK" 2 "$QVMOUSE" --keys 'WAIT "X" -1'
grep -q "WAIT's seconds '-1' are out of range" "$HL_ERR" || hl_fail "$(cat "$HL_ERR")"

# A dump that cannot be written is reported even when the run failed for another reason, and
# leaves what stood at its path (here a link to a full disk) as it was.
ln -s /dev/full "$HL_WORK/full.png"
status=0
(cd "$HL_WORK" && "$QVMOUSE" --keys 'WAIT "NOWHERE"' --dump-screen full.png \
  </dev/null >"$HL_OUT" 2>"$HL_ERR") || status=$?
((status == 3)) || hl_fail "dump to a full disk after a failed WAIT: status $status"
grep -q 'WAIT "NOWHERE"' "$HL_ERR" || hl_fail "the WAIT's failure: $(cat "$HL_ERR")"
grep -q "cannot write the screen dump.*No space left on device" "$HL_ERR" ||
  hl_fail "the dump's failure: $(cat "$HL_ERR")"
[[ -L $HL_WORK/full.png && $(readlink "$HL_WORK/full.png") == /dev/full ]] ||
  hl_fail "the link at the dump's path is gone"
status=0
(cd "$HL_WORK" && "$QVMOUSE" --keys 'WAIT "MOUSE CURSOR EDITOR" ESC RET' --dump-screen full.png \
  </dev/null >"$HL_OUT" 2>"$HL_ERR") || status=$?
((status == 1)) || hl_fail "dump to a full disk after a good run: status $status"

# A dump over an earlier one that stops part way (here at the file size limit, 1 KiB, smaller
# than either dump of the main form) leaves the earlier one whole and no half-written file beside it.
for name in old.txt old.png; do
  echo "the earlier dump" >"$HL_WORK/$name"
  status=0
  (cd "$HL_WORK" && ulimit -f 1 && trap '' XFSZ &&
    exec "$QVMOUSE" --keys 'WAIT "NOWHERE"' --dump-screen "$name" \
      </dev/null >"$HL_OUT" 2>"$HL_ERR") || status=$?
  ((status == 3)) || hl_fail "$name over the size limit: status $status"
  grep -q "cannot write the screen dump.*File too large" "$HL_ERR" || hl_fail "$name: $(cat "$HL_ERR")"
  [[ $(cat "$HL_WORK/$name") == "the earlier dump" ]] || hl_fail "$name: the earlier dump is gone"
  [[ -z $(find "$HL_WORK" -name ".$name.*") ]] || hl_fail "$name: a half-written file is left"
done

# A signal ends the run through its usual end: the screen dump is written.
for signal in HUP INT TERM; do
  rm -f "$HL_SCREEN" "$HL_WORK/trace"
  (cd "$HL_WORK" && exec "$QVMOUSE" --dump-screen "$HL_SCREEN" --trace "$HL_WORK/trace" \
    --keys 'WAIT "MOUSE CURSOR EDITOR" PAUSE 60000' </dev/null >/dev/null 2>"$HL_ERR") &
  child=$!
  # The main form sets its exit keys last before it waits in its form, where the PAUSE holds it.
  hl_wait_for_line "$HL_WORK/trace" "^EXIT,"
  kill "-$signal" "$child"
  status=0
  wait "$child" || status=$?
  case $signal in HUP) want=129 ;; INT) want=130 ;; TERM) want=143 ;; esac
  ((status == want)) || hl_fail "$signal: status $status, expected $want"
  grep -q "MOUSE CURSOR EDITOR" "$HL_SCREEN" || hl_fail "$signal: no screen dump written"
done
echo PASS
