# Steps shared by the tmux and the headless end-to-end tests: the sample cursors and the bytes
# of a file.

source "$(dirname "${BASH_SOURCE[0]}")/wait_lib.sh"

# e2e_make_samples FOLDER: the five sample cursors, drawn afresh into FOLDER; never taken from
# the user's cursor folder, where a user may have saved cursors of their own.
e2e_make_samples() {
  "$QV_MAKE_SAMPLES" "$QV_SAMPLES_TEXT" "$1" >/dev/null
}

# e2e_build_cursors FOLDER: the record builder's cursors for the grids on standard input (for
# each, a line "NAME HOT-X HOT-Y", then its 16 rows of # and .), drawn into FOLDER.
e2e_build_cursors() {
  mkdir -p "$1"
  cat >"$1/grids.txt"
  "$QV_MAKE_SAMPLES" "$1/grids.txt" "$1" >/dev/null
}

# e2e_hex FILE: the bytes of FILE as one line of hexadecimal pairs.
e2e_hex() {
  od -An -v -tx1 "$1" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'
}
