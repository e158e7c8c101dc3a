#!/usr/bin/env bash
# F1 with the sample cursors and a dozen more: the names sorted, PgDn and PgUp page, Enter
# picks one into the file field and F10 opens it.
source "$(dirname "$0")/e2e_lib.sh"

folder="$E2E_WORK/cursors"
mkdir -p "$folder"
e2e_make_samples "$folder"
for n in 01 02 03 04 05 06 07; do
  cp "$folder/ARROW.M" "$folder/ZZ$n.M"
done

e2e_start "$folder" "$QVMOUSE"
e2e_wait_for "MOUSE CURSOR EDITOR"
e2e_keys F1
e2e_wait_for "Cursor files"
screen=$(e2e_screen)
for name in ARROW CROSS HAND HOURGLAS IBEAM ZZ01 ZZ05; do
  grep -q "$name" <<<"$screen" || e2e_fail "the list does not show $name"
done
order=$(grep -oE 'ARROW|CROSS|HAND|HOURGLAS|IBEAM' <<<"$screen" | tr '\n' ' ')
[[ $order == "ARROW CROSS HAND HOURGLAS IBEAM " ]] || e2e_fail "names out of order: $order"

e2e_keys PageDown
e2e_wait_for "ZZ06"
e2e_wait_gone "ARROW"
e2e_keys PageUp
e2e_wait_for "ARROW"
e2e_keys Down Down Enter
e2e_wait_gone "Cursor files"
e2e_wait_for "HAND    .M"
e2e_keys F10
e2e_wait_for "Cursor shape"
e2e_leave_editor
