#!/usr/bin/env bash
# Fails when a source file includes a header of a layer it may not use, naming the line.
# Layers, from the top: the programs (mouse, tester, cursortool), host, client, display, pc,
# the cursor record layer, and the text helpers at the bottom that stand on the standard
# library alone.
set -euo pipefail
cd "$(dirname "$0")/.."

# folder: the src/ folders it must never include
declare -A forbidden=(
  [mouse]="display cursortool tester"
  [tester]="display cursortool mouse"
  [cursortool]="display host client pc mouse tester"
  [host]="mouse tester cursortool"
  [client]="display host mouse tester cursortool"
  [display]="mouse tester cursortool client host"
  [pc]="display mouse tester cursortool client host cursor"
  [cursor]="pc display client host mouse tester cursortool"
  [text]="pc display client host mouse tester cursortool cursor"
)

status=0
for folder in "${!forbidden[@]}"; do
  [[ -d src/$folder ]] || continue
  pattern=$(tr ' ' '|' <<<"${forbidden[$folder]}")
  while IFS= read -r hit; do
    echo "layers: src/$folder may not include that header: $hit"
    status=1
  done < <(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]+\"($pattern)/" "src/$folder" || true)
done
exit "$status"
