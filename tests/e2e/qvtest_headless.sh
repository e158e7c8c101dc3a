#!/usr/bin/env bash
# qvtest in a pipe, the flow of qvtest_e2e.sh: one answer a line on standard output, screen
# shortcuts and mode lines, the main form run through piped commands with its keys from the
# key script, and the end of input or an empty line to leave.
source "$(dirname "$0")/headless_lib.sh"

printf 'VERSION\nCOLO,N\n\n' >"$HL_WORK/commands"
HL_INPUT="$HL_WORK/commands" hl_run "$HL_WORK" 0 "$QVTEST"
[[ $(sed -n 1p "$HL_OUT") == 5.* ]] || hl_fail "VERSION answered: $(cat "$HL_OUT")"
[[ $(wc -l <"$HL_OUT") -eq 2 && -z $(sed -n 2p "$HL_OUT") ]] || hl_fail "answers: $(cat "$HL_OUT")"
[[ ! -s $HL_ERR ]] || hl_fail "standard error: $(cat "$HL_ERR")"

# Refused commands among accepted ones: one answer a line as before, each refusal named on
# standard error with its line and the display manager's reason, and status 4 at the end.
printf 'XYZZ\nVERSION\nDISP,NOFIELD=3\n' >"$HL_WORK/commands"
HL_INPUT="$HL_WORK/commands" hl_run "$HL_WORK" 4 "$QVTEST"
[[ $(sed -n '1p;3p' "$HL_OUT") == "$(printf '1\n7')" ]] || hl_fail "answers: $(cat "$HL_OUT")"
expected=$(printf '%s\n' 'qvtest: line 1: XYZZ: unknown command "XYZZ"' \
  'qvtest: line 3: DISP,NOFIELD=3: no form is current (USE one first)')
[[ $(cat "$HL_ERR") == "$expected" ]] || hl_fail "standard error: $(cat "$HL_ERR")"

# Shortcuts send nothing, mode lines are switched and sent; the form takes the script's keys.
printf '%s\n' 1 0 MODE,1 MODE,3 'LIBR,C:QVMOUSE.LBR,RC' USE,QVOURIS0.AID 'DISP,REP=C:\' \
  SCRE,VERIF,RC RECO,REP >"$HL_WORK/commands"
HL_INPUT="$HL_WORK/commands" hl_run "$HL_WORK" 0 "$QVTEST" --keys 'WAIT "MOUSE CURSOR EDITOR"
  END "ABC" F10'
# (line 5, LIBR's answer, counts the library's forms)
expected=$(printf '%s\n' "" "" "" "" LIBR "" "" FK0 'C:\ABC')
[[ $(sed '5s/.*/LIBR/' "$HL_OUT") == "$expected" ]] || hl_fail "answers: $(cat "$HL_OUT")"

# --raw: the answer buffers as the trace writes them.
printf 'COLO,N\n' >"$HL_WORK/commands"
HL_INPUT="$HL_WORK/commands" hl_run "$HL_WORK" 0 "$QVTEST" --raw --trace "$HL_WORK/trace"
[[ $(cat "$HL_OUT") == "$(sed -n '2s/^[^\t]*\t//p' "$HL_WORK/trace")" ]] ||
  hl_fail "raw answer $(cat "$HL_OUT") against the trace $(cat "$HL_WORK/trace")"

# A form that the script's keys do not end: status 3, with the form's last rows.
printf 'LIBR,C:QVMOUSE.LBR,RC\nUSE,QVOURIS0.AID\nSCRE,VERIF,RC\n' >"$HL_WORK/commands"
HL_INPUT="$HL_WORK/commands" hl_run "$HL_WORK" 3 "$QVTEST" --keys '"ABC"'
grep -qF "F1 list, F10 edit, Esc leave" "$HL_ERR" || hl_fail "the last rows are not named"

# --help names every command of the display manager's description, and points to it.
"$QVTEST" --help >"$HL_OUT" || hl_fail "--help failed"
docs=$(dirname "$0")/../../docs/display-manager.md
commands=$(sed -n '/^## Commands/,/^## /s/^| `\([A-Z]*\).*/\1/p' "$docs" | sort -u)
[[ -n $commands ]] || hl_fail "no commands found in $docs"
for command in $commands; do
  grep -q "^  $command" "$HL_OUT" || hl_fail "--help does not list $command"
done
grep -qF "docs/display-manager.md" "$HL_OUT" || hl_fail "--help does not point to the description"
echo PASS
