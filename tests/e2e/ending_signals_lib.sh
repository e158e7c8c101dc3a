# Shared steps of the tests that end qvmouse from outside with an unsaved shape
# (ending_signals.py drives them): a work folder and what a save of the edit writes.

if ! command -v python3 >/dev/null 2>&1; then
  echo "SKIP: python3 is not installed; this test drives pseudo terminals with it (scripts/setup.sh installs it)"
  exit 77
fi

ES_WORK=$(mktemp -d "${TMPDIR:-/tmp}/qv-ending-XXXXXX")
trap 'rm -rf "$ES_WORK"' EXIT
mkdir -p "$ES_WORK/close" "$ES_WORK/pairs"

# es_reference: $ES_WORK/REF.M, what saving a new shape with its first cell set writes; the
# recovery files of ending_signals.py must hold the same bytes.
es_reference() {
  local status=0
  (cd "$ES_WORK" && HOME="$ES_WORK" XDG_STATE_HOME="$ES_WORK/state" "$QVMOUSE" --headless \
    --keys 'F10 WAIT "Cursor shape" SPACE RET WAIT "Hot spot" RET WAIT "Save the cursor"
      END BS BS BS BS BS BS BS BS "REF" RET WAIT "Saved C:\\REF.M" ESC ESC RET' \
    >/dev/null 2>&1) || status=$?
  [[ -s $ES_WORK/REF.M ]] || { echo "FAIL: the reference save made no REF.M (status $status)"; exit 1; }
}
