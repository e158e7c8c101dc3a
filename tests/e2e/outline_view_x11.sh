#!/usr/bin/env bash
# The outline view in the real window, display mode 5: a cursor file made elsewhere (an inverted
# cell, a black pixel kept away from the shape) is opened, F9 shows its screen mask, a cell is
# toggled by a key and three more by a drag of the pointer, the drag is undone, F9 goes back to
# the shape and the file is saved. After each step the rows the form shows are the expected ones,
# the preview's pixels show the pointer over the dark grey screen as the mouse driver draws it,
# and the window shows exactly the program's own screenshot; the saved file holds the key's kept
# bit and nothing of the drag, and the window's close ends the run.
source "$(dirname "$0")/x11_lib.sh"
lib_dir=$(dirname "$0")

# odd_cursor FIRST FILE: the cursor with hot spot 0, 0, screen mask FIRST 3FFF FFFF ... FFFE
# (FIRST its two bytes, low first), cursor mask 8000 8000, then 0.
odd_cursor() {
  printf '\x00\x00\x00\x00%b\xff\x3f\xff\xff' "$1" >"$2"
  for _ in {1..12}; do printf '\xff\xff' >>"$2"; done
  printf '\xfe\xff\x00\x80\x00\x80' >>"$2"
  for _ in {1..14}; do printf '\x00\x00' >>"$2"; done
}

folder="$X11_WORK/cursors"
shots="$X11_WORK/shots"
mkdir -p "$folder" "$shots"
odd_cursor '\xff\xbf' "$folder/ODD.M"
odd_cursor '\xff\x3f' "$X11_WORK/expected.M" # the first cell blanked, its bit kept

# seen PATTERN: how many lines of the trace match PATTERN so far.
seen() {
  grep -cE -- "$1" "$X11_TRACE" 2>/dev/null || true
}

# row_pattern ROW TEXT: the trace's line of the form showing grid row ROW as TEXT (16 cells;
# the trace writes the row's left edge, CP437 byte C3, as \xC3, and ends the command with a tab).
row_pattern() {
  printf '^DISP,LIGNE, %s=\\\\xC3%s\t' "$1" "$2"
}

# after ROW TEXT COMMAND...: runs COMMAND (keys, a drag), then waits until the form has shown
# grid row ROW as TEXT once more than before.
after() {
  local pattern count
  pattern=$(row_pattern "$1" "$2")
  count=$(seen "$pattern")
  shift 2
  "$@"
  x11_wait_trace "$pattern" $((count + 1))
}

# expect_shot PREVIEW: with the pointer away from the grid, F12; the window shows exactly the
# screenshot, and the preview's top-left five by four pixels in it are PREVIEW (rows
# separated by '/'; the preview's pixel 0, 0 is the screenshot's 264, 128).
shot=0
expect_shot() {
  shot=$((shot + 1))
  local file
  file=$(printf '%s/QVSHOT%02d.PNG' "$shots" "$shot")
  x11_move 5 5
  x11_keys F12
  x11_wait_for_file "$file"
  x11_expect_picture "$file"
  local pixels
  pixels=$(python3 "$lib_dir/png_pixels.py" "$file" 264 128 5 4 | paste -sd/)
  [[ $pixels == "$1" ]] || x11_fail "step $shot: the preview shows $pixels, not $1"
}

# cell_point ROW COLUMN: the window pixel in the middle of grid cell ROW, COLUMN (from 1): the
# form's 40 columns of 8 pixels, each shown four times over.
cell_point() {
  echo $(((3 + $2) * 32 + 16)) $(((1 + $1) * 32 + 16))
}

G=555555 B=000000 W=FFFFFF I=AAAAAA # see-through grey, black, white, inverted
outline_start="$I $B $G $G $G/$W $B $G $G $G/$G $G $G $G $G/$G $G $G $G $G"
after_key="$W $B $G $G $G/$W $B $G $G $G/$G $G $G $G $G/$G $G $G $G $G"
after_drag="$W $B $G $G $G/$W $B $G $G $G/$G $G $G $G $G/$G $G $B $B $B"
# The shape view draws the shape alone, as always.
shape_view="$I $B $B $B $B/$I $B $B $B $B/$B $B $B $B $B/$B $B $B $B $B"

x11_start_server
x11_start "$folder" "$QVMOUSE" --window --screenshot-dir "$shots" --trace "$X11_TRACE"
x11_wait_window qvmouse
x11_keys Tab
x11_type ODD
after 16 '               \\xFE' x11_keys Tab BackSpace 5 F10 # the kept black pixel: ■
grep -qE "$(row_pattern 1 '~               ')" "$X11_TRACE" ||
  x11_fail "the shape view does not mark the inverted cell with ~"
x11_wait_trace '^EXIT,TAB=A,UPA' # the editor waits for keys

after 16 '               #' x11_keys F9
grep -qE "$(row_pattern 1 ' #              ')" "$X11_TRACE" || x11_fail "no outline of row 1"
expect_shot "$outline_start"

after 1 '##              ' x11_keys space
expect_shot "$after_key"

read -r x1 y1 < <(cell_point 4 3)
read -r x2 y2 < <(cell_point 4 5)
after 4 '  ###           ' x11_drag 1 "$x1" "$y1" "$x2" "$y2"
expect_shot "$after_drag"

after 4 '                ' x11_keys F7
expect_shot "$after_key"

after 16 '               \\xFE' x11_keys F9 # the shape again: the blanked cell is white now
grep -qE "$(row_pattern 1 '\*               ')" "$X11_TRACE" ||
  x11_fail "the shape view does not show the first cell white"
expect_shot "$shape_view"

# Enter goes on to the hot spot, Enter there to the save form, Enter there writes the file.
x11_keys Return
x11_wait_trace '^FIRS,P1' # the hot-spot screen waits for keys
x11_keys Return
x11_wait_trace '^EXIT,ESC=A,RET=V,FK0=V' # the save form waits for keys
x11_keys Return
x11_wait_trace '^MESS,Saved C:\\x5CODD\.M'
cmp -s "$folder/ODD.M" "$X11_WORK/expected.M" ||
  x11_fail "ODD.M holds $(e2e_hex "$folder/ODD.M"), not $(e2e_hex "$X11_WORK/expected.M")"
expect_shot "$shape_view"

x11_close # nothing unsaved: the close ends the run at once
x11_wait_exit 129
echo "PASS"
