#!/usr/bin/env bash
# A backlog of pointer moves queued for the window never holds the program up: moves without a
# button held count as one, so what comes after them (the window's close) is reached at once;
# SIGTERM sent while moves wait, even a drag's (each one a key for the program), ends the run.
# Each end has its status (129, 143) and runs the program's own closing steps (the screen dump
# written), well within the bound.
source "$(dirname "$0")/x11_lib.sh"

folder="$X11_WORK/cursors"
mkdir -p "$folder" "$X11_WORK/home"
export HOME="$X11_WORK/home" XDG_DATA_HOME="$X11_WORK/home/.local/share"
dump="$X11_WORK/last.txt"
moves=200000
send_motion=${QV_X11_SEND_MOTION:?the build names its x11_send_motion tool}

x11_start_server
while read -r held ending status; do
  [[ $held == - ]] && held=""
  what="$moves moves${held:+ held}, then $ending"
  echo "$what"
  rm -f "$dump"
  x11_start "$folder" "$QVMOUSE" --window --dump-screen "$dump"
  x11_wait_window qvmouse
  "$send_motion" "$X11_WINDOW" "$moves" ${held:+"$held"}
  case $ending in
    close) x11_close ;;
    TERM) kill -TERM "$(x11_program_pid)" ;;
  esac
  x11_wait_exit "$status"
  grep -q "MOUSE CURSOR EDITOR" "$dump" || x11_fail "$what: no screen dump"
done <<CASES
- close 129
- TERM 143
held TERM 143
CASES
echo "PASS"
