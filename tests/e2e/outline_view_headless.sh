#!/usr/bin/env bash
# The outline view of outline_view_e2e.sh from a key script: a cursor file made elsewhere is
# opened, its kept cells marked, the outline shown and a toggle there undone; saved without a
# change it comes back byte for byte.
source "$(dirname "$0")/headless_lib.sh"

folder="$HL_WORK/cursors"
mkdir -p "$folder"
# Hot spot 0, 0; screen mask BFFF 3FFF FFFF ... FFFE; cursor mask 8000 8000, then 0.
printf '\x00\x00\x00\x00\xff\xbf\xff\x3f\xff\xff' >"$folder/ODD.M"
for _ in {1..12}; do printf '\xff\xff' >>"$folder/ODD.M"; done
printf '\xfe\xff\x00\x80\x00\x80' >>"$folder/ODD.M"
for _ in {1..14}; do printf '\x00\x00' >>"$folder/ODD.M"; done
before=$(e2e_hex "$folder/ODD.M")

hl_run "$folder" 0 "$QVMOUSE" --keys '
  WAIT "MOUSE CURSOR EDITOR" TAB "ODD" F10
  WAIT "├~               " WAIT "├               ■" F9
  WAIT "Screen outline" WAIT "├ #              " SPACE
  WAIT "├##              " F7
  WAIT "├ #              " F9
  WAIT "├~               " RET
  WAIT "Hot spot" RET
  WAIT "Save the cursor" RET
  WAIT "Saved C:\\ODD.M" ESC
  WAIT "MOUSE CURSOR EDITOR" ESC WAIT "Leave the cursor editor?" RET'
[[ $(e2e_hex "$folder/ODD.M") == "$before" ]] || hl_fail "ODD.M changed: $(e2e_hex "$folder/ODD.M")"
echo PASS
