#!/usr/bin/env bash
# scripts/check_layers.sh, on a copy of src/: it passes the tree as it is, refuses each kind of
# wrong include planted in it (naming the file and line), lets the allowed ones through, and the
# table it reads keeps the layer rules of the design.
# Usage: layers_script_test.sh SOURCE_DIR
set -euo pipefail

source_dir=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/qv-layer-script-XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/scripts"
cp -r "$source_dir/src" "$work/src"
cp "$source_dir/scripts/check_layers.sh" "$work/scripts/"
check=$work/scripts/check_layers.sh
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

status=0
output=$("$check" 2>&1) || status=$?
((status == 0)) || fail "the tree as it is: status $status: $output"

# file | line planted first in it | what the report must say ("" when the line is allowed)
while IFS='|' read -r file line message; do
  [[ -z $file || $file == \#* ]] && continue
  cp "$work/$file" "$work/saved"
  { echo "$line"; cat "$work/saved"; } >"$work/$file"
  status=0
  output=$("$check" 2>&1) || status=$?
  mv "$work/saved" "$work/$file"
  if [[ -z $message ]]; then
    ((status == 0)) || fail "$file with $line refused: $output"
  elif ((status != 1)) || [[ $output != *"$file:1: $message"* ]]; then
    fail "$file with $line: status $status, expected \"$file:1: $message\" in: $output"
  fi
done <<'EOF'
# the core on a front end, a sub-folder of src/pc
src/pc/video.cpp|#include "pc/window/window_screen.h"|pc may not include pc/window
# written with <...>, which still reaches the other layer
src/cursor/record.cpp|#include <display/form.h>|a header of src/ with <...>
src/cursor/record.cpp|#include <display/form.h>|cursor may not include display
# a path that the compiler finds next to the file, past the include paths
src/pc/dos/dos.cpp|#include "../video.h"|a relative or absolute path
src/pc/keyboard.cpp|#include "window/window_screen.h"|found next to the file
src/cursor/format.cpp|#include "record.h"|found next to the file
src/pc/dos/dos.cpp|#include "/usr/include/stdio.h"|a relative or absolute path
# a header, which only the layers above it might compile
src/pc/speaker.h|#include "display/form.h"|pc may not include display
src/pc/dos/dos.h|#include "pc/video.h"|pc/dos may not include pc
# a program's own library on its wiring, its main on the display manager
src/mouse/utility.cpp|#include "host/program_host.h"|mouse may not include host
src/mouse/main.cpp|#include "display/display_manager.h"|mouse/main.cpp may not include display
src/tester/tester.cpp|#include "display/answer.h"|tester may not include display
# the display manager and the PC on a client or a program
src/display/form.cpp|#include "client/channel.h"|display may not include client
src/pc/picture/palette.cpp|#include "mouse/utility.h"|pc/picture may not include mouse
src/pc/picture/font_table_generator.cpp|#include "pc/picture/font.h"|pc/picture/font_table_generator.cpp may not include pc/picture
src/cursortool/tool.cpp|#include "pc/video.h"|cursortool may not include pc
# odd spellings
src/client/numbers.cpp|#include"display/form.h"|client may not include display
src/client/numbers.cpp|  #  include "display/form.h"|client may not include display
src/client/numbers.cpp|#include_next "display/form.h"|client may not include display
src/client/numbers.cpp|#include QV_HEADER|a computed include
src/client/numbers.cpp|#include "client/no_such.h"|no header src/client/no_such.h
src/client/numbers.cpp|#include "pc/picture/none/x.h"|no header src/pc/picture/none/x.h
# allowed: the terminal on the picture, the host on the display manager, system headers
src/pc/terminal/frame.cpp|#include "pc/picture/picture.h"|
src/host/options.cpp|#include "display/form.h"|
src/mouse/main.cpp|#include "host/program_host.h"|
src/pc/video.cpp|#include <sys/stat.h>|
src/display/form.cpp|#include "pc/dos/dos.h"|
EOF

# A folder that no row of the table names.
mkdir "$work/src/extra"
echo '#include <string>' >"$work/src/extra/tool.cpp"
status=0
output=$("$check" 2>&1) || status=$?
rm -r "$work/src/extra"
[[ $status == 1 && $output == *"src/extra/tool.cpp: its folder is no layer"* ]] ||
  fail "a file of a folder in no layer: status $status: $output"

# The rules of the design, whatever the table says: row | layers it must never see.
while IFS='|' read -r row never; do
  [[ -z $row || $row == \#* ]] && continue
  seen=" $("$check" --sees "$row" | tr '\n' ' ')"
  for layer in $never; do
    [[ $seen != *" $layer "* ]] || fail "$row sees $layer:$seen"
  done
  [[ $seen == *" text "* ]] || fail "$row does not see text, which every layer may use:$seen"
done <<'EOF'
mouse|display host tester cursortool pc/terminal pc/window pc/headless
mouse/main.cpp|display tester cursortool pc/terminal pc/window pc/headless
tester|display host mouse cursortool pc/terminal pc/window pc/headless
tester/main.cpp|display mouse cursortool pc/terminal pc/window pc/headless
display|mouse tester cursortool client host
client|display mouse tester cursortool host
host|mouse tester cursortool
cursor|pc pc/dos display client host mouse tester cursortool
cursortool|pc pc/dos display client host mouse tester
pc|display cursor client host mouse tester cursortool pc/picture pc/terminal pc/window pc/headless
pc/dos|pc display cursor client host mouse tester cursortool
pc/picture|display cursor client host pc/terminal pc/window pc/headless
pc/terminal|display cursor client host mouse tester pc/window pc/headless
pc/window|display cursor client host mouse tester pc/terminal pc/headless
pc/headless|display cursor client host mouse tester pc/terminal pc/window
text|pc pc/dos cursor display client host mouse tester cursortool
EOF

if ((failures > 0)); then
  echo "$failures failures"
  exit 1
fi
echo "check_layers.sh refuses every planted include and the table keeps the rules"
