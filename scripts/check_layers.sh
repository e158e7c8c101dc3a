#!/usr/bin/env bash
# Checks every #include in src/ against the layer table src/layers.txt, naming each line that
# breaks it. The build already refuses a header of a layer its library may not see; this finds
# what the compiler cannot:
#   - a header's includes, when only layers above it compile that header;
#   - a path that the compiler finds next to the including file, past the include paths
#     ("../video.h", "window/window_screen.h" from src/pc, even "record.h" in src/cursor);
#   - a header of src/ written with <...>, a computed include, a file in no layer.
# Every header of src/ is included with quotes and its path from src/ ("pc/video.h").
#   scripts/check_layers.sh              check src/
#   scripts/check_layers.sh --sees ROW   the layers ROW of the table may include, one a line
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A hands keeps
rows=()
while read -r row _ hand keep _; do
  [[ -z $row || $row == \#* ]] && continue
  rows+=("$row")
  hand=${hand//,/ } keep=${keep//,/ }
  hands[$row]=${hand#-} keeps[$row]=${keep#-}
done <src/layers.txt

# A layer and, over and over, the layers it hands on: what a user of the layer sees.
seen_through() {
  local used
  echo "$1"
  for used in ${hands[$1]-}; do
    seen_through "$used"
  done
}

sees() {
  local used
  {
    [[ $1 == *.cpp ]] || seen_through "$1"
    for used in ${hands[$1]-} ${keeps[$1]-}; do
      seen_through "$used"
    done
  } | sort -u
}

if [[ ${1:-} == --sees ]]; then
  [[ -v "hands[${2:-}]" ]] || { echo "layers: no row ${2:-} in src/layers.txt" >&2; exit 2; }
  sees "$2"
  exit 0
fi

is_folder_row() { [[ $1 != *.cpp && -v "hands[$1]" ]]; }

# The row a file of src/ belongs to, in $row: its own when it is a program's entry point, else
# its folder's; empty for a file in no layer.
row_of() {
  local path=${1#src/}
  if [[ -v "hands[$path]" ]]; then
    row=$path
  elif is_folder_row "${path%/*}"; then
    row=${path%/*}
  else
    row=""
  fi
}

declare -A allowed
for row in "${rows[@]}"; do
  allowed[$row]=" $(sees "$row" | tr '\n' ' ')"
done

status=0
complain() {
  echo "layers: $1: $2"
  status=1
}

declare -A row_of_file
mapfile -t files < <(find src -type f \( -name '*.cpp' -o -name '*.h' \) | sort)
for file in "${files[@]}"; do
  row_of "$file"
  row_of_file[$file]=$row
  [[ -n $row ]] || complain "$file" "its folder is no layer of src/layers.txt"
done

while IFS=: read -r file number line; do
  row=${row_of_file[$file]}
  [[ -n $row ]] || continue
  where="$file:$number"
  if [[ $line =~ ^[^\"\<]*\"([^\"]*)\" ]]; then
    header=${BASH_REMATCH[1]}
    if [[ $header == /* || $header == ./* || $header == *../* ]]; then
      complain "$where" "a relative or absolute path; include \"layer/name.h\" from src/: $line"
      continue
    elif [[ -e ${file%/*}/$header ]]; then
      complain "$where" "found next to the file, past the include paths; write its path from src/: $line"
      continue
    elif [[ ! -f src/$header ]]; then
      complain "$where" "no header src/$header (other headers take <...>): $line"
      continue
    fi
  elif [[ $line =~ ^[^\<]*\<([^\>]*)\> ]]; then
    header=${BASH_REMATCH[1]}
    is_folder_row "${header%/*}" || [[ -e src/$header ]] || continue
    complain "$where" "a header of src/ with <...>; write it with quotes: $line"
  else
    complain "$where" "a computed include: $line"
    continue
  fi
  layer=${header%/*}
  if ! is_folder_row "$layer"; then
    complain "$where" "src/$layer is no layer of src/layers.txt: $line"
  elif [[ ${allowed[$row]} != *" $layer "* ]]; then
    complain "$where" "$row may not include $layer (src/layers.txt): $line"
  fi
done < <(grep -nHE '^[[:space:]]*#[[:space:]]*(include|include_next|import)([^_[:alnum:]]|$)' \
  "${files[@]}" || true)
exit "$status"
