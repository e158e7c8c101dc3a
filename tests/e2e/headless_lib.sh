# Shared steps of the headless end-to-end tests: each test runs a built program without a
# terminal, its keys from a key script or its commands from a pipe, and reads back the last
# screen (--dump-screen), standard output, standard error and the exit status. They need nothing
# beyond bash and coreutils, so they run where tmux is missing.

set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/samples_lib.sh"

HL_TIMEOUT_S=${HL_TIMEOUT_S:-20}
HL_WORK=$(mktemp -d "${TMPDIR:-/tmp}/qv-headless-XXXXXX")
HL_SCREEN="$HL_WORK/screen.txt"
HL_OUT="$HL_WORK/stdout"
HL_ERR="$HL_WORK/stderr"
trap 'chmod -R u+w "$HL_WORK" 2>/dev/null; rm -rf "$HL_WORK"' EXIT

hl_fail() {
  echo "FAIL: $*"
  for part in "$HL_SCREEN" "$HL_OUT" "$HL_ERR"; do
    if [[ -s $part ]]; then
      echo "---- $(basename "$part") ----"
      cat "$part"
    fi
  done
  exit 1
}

# hl_run FOLDER STATUS PROGRAM [ARGUMENT...]: runs PROGRAM in FOLDER with the screen dumped to
# $HL_SCREEN, standard input from /dev/null unless HL_INPUT names a file, and checks its status.
hl_run() {
  local folder=$1 expected=$2 program=$3
  shift 3
  local status=0
  rm -f "$HL_SCREEN"
  (cd "$folder" && "$program" --dump-screen "$HL_SCREEN" "$@" <"${HL_INPUT:-/dev/null}" \
    >"$HL_OUT" 2>"$HL_ERR") || status=$?
  ((status == expected)) || hl_fail "exit status $status, expected $expected: $program $*"
}

# hl_screen_has TEXT...: each TEXT is on the last screen.
hl_screen_has() {
  local text
  for text in "$@"; do
    grep -qF -- "$text" "$HL_SCREEN" || hl_fail "the screen does not show '$text'"
  done
}

# hl_wait_for_line FILE PATTERN: waits until a line of FILE (a trace the program writes as it
# goes) matches the extended regular expression PATTERN.
hl_has_line() { grep -qE -- "$2" "$1" 2>/dev/null; }
hl_wait_for_line() {
  wait_until "$HL_TIMEOUT_S" hl_has_line "$1" "$2" || hl_fail "$1 never showed a line like '$2'"
}
