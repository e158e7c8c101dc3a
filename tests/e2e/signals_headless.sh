#!/usr/bin/env bash
# Without a terminal nobody else catches the signals that end a program: a hang-up ends qvtest
# waiting on its pipe with status 129, an interrupt with 130, a termination request with 143,
# and qvmouse the same (what it would lose is kept first: recovery_headless.sh).
source "$(dirname "$0")/headless_lib.sh"

# expect_signal_status SIGNAL STATUS PROGRAM [ARGUMENT...]: the program waits on a pipe that
# stays open; the signal must end it with STATUS.
expect_signal_status() {
  local signal=$1 expected=$2
  shift 2
  local fifo="$HL_WORK/input" status=0
  rm -f "$fifo"
  mkfifo "$fifo"
  (cd "$HL_WORK" && exec "$@" <"$fifo" >/dev/null 2>&1) &
  local child=$!
  exec 3>"$fifo"
  # Again until it ends: a signal that came before the program was ready may have been lost.
  local tries=0
  while kill -0 "$child" 2>/dev/null && ((tries++ < 100)); do
    sleep 0.1
    kill "-$signal" "$child" 2>/dev/null || true
  done
  wait "$child" || status=$?
  exec 3>&-
  ((status == expected)) || hl_fail "$signal: status $status, expected $expected: $*"
}

expect_signal_status HUP 129 "$QVTEST"
expect_signal_status INT 130 "$QVTEST"
expect_signal_status TERM 143 "$QVTEST"
expect_signal_status INT 130 "$QVMOUSE" --keys 'PAUSE 30000'
expect_signal_status HUP 129 "$QVMOUSE" --keys 'PAUSE 30000'
expect_signal_status TERM 143 "$QVMOUSE" --keys 'PAUSE 30000'
echo PASS
