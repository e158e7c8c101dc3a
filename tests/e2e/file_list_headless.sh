#!/usr/bin/env bash
# The file-list flow of file_list_e2e.sh from a key script: F1 lists the sample cursors and
# more, sorted; PgDn and PgUp page; Enter picks one into the file field and F10 opens it.
source "$(dirname "$0")/headless_lib.sh"

folder="$HL_WORK/cursors"
mkdir -p "$folder"
e2e_make_samples "$folder"
for n in 01 02 03 04 05 06 07; do
  cp "$folder/ARROW.M" "$folder/ZZ$n.M"
done

# The first page, as the list shows it.
hl_run "$folder" 3 "$QVMOUSE" --keys 'WAIT "MOUSE CURSOR EDITOR" F1 WAIT "Cursor files"'
hl_screen_has ARROW CROSS HAND HOURGLAS IBEAM ZZ01 ZZ05
order=$(grep -oE 'ARROW|CROSS|HAND|HOURGLAS|IBEAM' "$HL_SCREEN" | tr '\n' ' ')
[[ $order == "ARROW CROSS HAND HOURGLAS IBEAM " ]] || hl_fail "names out of order: $order"

# The second page.
hl_run "$folder" 3 "$QVMOUSE" --keys 'WAIT "MOUSE CURSOR EDITOR" F1 WAIT "Cursor files" PGDN
  WAIT "ZZ06"'
! grep -qF ARROW "$HL_SCREEN" || hl_fail "ARROW is still on the second page"

# Back, a pick, and the picked file opened in the editor.
hl_run "$folder" 0 "$QVMOUSE" --keys '
  WAIT "MOUSE CURSOR EDITOR" F1
  WAIT "Cursor files" PGDN
  WAIT "ZZ06" PGUP
  WAIT "ARROW" DOWN DOWN RET
  WAIT "HAND    .M" F10
  WAIT "Cursor shape" ESC
  WAIT "MOUSE CURSOR EDITOR" ESC
  WAIT "Leave the cursor editor?" RET'
echo PASS
