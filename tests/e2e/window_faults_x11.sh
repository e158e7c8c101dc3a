#!/usr/bin/env bash
# Faults injected into the whole window path: the real program on a real X server, ended at a
# random moment (while it connects, draws its first frame or waits for keys) by SIGHUP, SIGINT,
# SIGTERM or its X server killed. Each round must end within 5 seconds with a documented status,
# the X server (when alive) must still answer, and no file of the cursor folder may change:
# only the recovery file of unsaved edits may be new. QV_FAULT_ROUNDS sets the number of rounds;
# QV_FAULT_SEED repeats a run.
source "$(dirname "$0")/x11_lib.sh"

rounds=${QV_FAULT_ROUNDS:-16}
RANDOM=${QV_FAULT_SEED:-$$}
echo "seed ${QV_FAULT_SEED:-$$}"
folder="$X11_WORK/cursors"
mkdir -p "$folder" "$X11_WORK/home"
e2e_make_samples "$folder"
(cd "$folder" && sha256sum -- *) >"$X11_WORK/before"
export HOME="$X11_WORK/home" XDG_DATA_HOME="$X11_WORK/home/.local/share"

x11_start_server
for ((round = 1; round <= rounds; ++round)); do
  fault=$((RANDOM % 4))
  delay_ms=$((RANDOM % 1500))
  x11_start "$folder" "$QVMOUSE" --window --dump-screen "$X11_WORK/dump.txt"
  # Typed keys give the program work to do when the fault comes; some may miss the window.
  (sleep 0.3 && xdotool key --delay 20 Tab a b c 2>/dev/null) &
  typist=$!
  sleep "$(printf '%d.%03d' $((delay_ms / 1000)) $((delay_ms % 1000)))"
  pid=$(x11_program_pid || true)
  case $fault in
    0) name=HUP allowed=" 129 " ;;
    1) name=INT allowed=" 130 " ;;
    2) name=TERM allowed=" 143 " ;;
    3) name=server allowed=" 1 129 " ;;  # 1: gone before the program had connected
  esac
  if ((fault == 3)); then
    x11_kill_server
  elif [[ -n $pid ]]; then
    kill "-$name" "$pid" 2>/dev/null || true
  fi
  deadline_ms=$(($(date +%s%3N) + 5000))
  while [[ ! -e $X11_WORK/program.status ]] && (($(date +%s%3N) < deadline_ms)); do
    sleep 0.05
  done
  [[ -e $X11_WORK/program.status ]] ||
    x11_fail "round $round: $name after ${delay_ms} ms: still running 5 s later"
  status=$(cat "$X11_WORK/program.status")
  wait "$X11_PROGRAM_PID" "$typist" 2>/dev/null || true
  X11_PROGRAM_PID=""
  [[ $allowed == *" $status "* ]] ||
    x11_fail "round $round: $name after ${delay_ms} ms: status $status, expected one of$allowed"
  # Status 1 only for the display gone before the window opened, never for a sanitizer's report.
  ((status != 1)) || grep -q "cannot open a window" "$X11_WORK/program.err" ||
    x11_fail "round $round: $name after ${delay_ms} ms: status 1 without the display's message"
  if grep -q "Sanitizer" "$X11_WORK/program.err"; then
    x11_fail "round $round: $name after ${delay_ms} ms: a sanitizer's report"
  fi
  echo "round $round: $name after ${delay_ms} ms: status $status"
  if ((fault == 3)); then
    x11_start_server
  else
    xwininfo -root >/dev/null || x11_fail "round $round: the X server no longer answers"
  fi
  (cd "$folder" && sha256sum --quiet -c "$X11_WORK/before") ||
    x11_fail "round $round: a cursor file changed"
  for file in "$folder"/*; do
    grep -qF "  $(basename "$file")" "$X11_WORK/before" && continue
    [[ ${file,,} == *recover* ]] || x11_fail "round $round: a new file $(basename "$file")"
  done
done
echo "PASS"
