#!/usr/bin/env bash
# cursor_folder.sh SAMPLES-DIR: makes the user's cursor folder,
# ${XDG_DATA_HOME:-~/.local/share}/qvmouse/cursors (a relative XDG_DATA_HOME counts as unset),
# copies in each sample cursor of SAMPLES-DIR whose name the folder does not hold yet in any
# case (DOS names know no case), and prints the folder. A file of the user's is never replaced,
# changed or deleted. The rule of the desktop launcher, for scripts/run.sh.
set -euo pipefail

samples=${1:?usage: cursor_folder.sh SAMPLES-DIR}
data=${XDG_DATA_HOME:-}
[[ $data == /* ]] || data=$HOME/.local/share
folder=$data/qvmouse/cursors
mkdir -p -- "$folder"

# holds NAME: the folder has an entry of that name in any case (a dangling link included).
holds() {
  local entry base
  for entry in "$folder"/*; do
    [[ -e $entry || -L $entry ]] || continue
    base=${entry##*/}
    [[ ${base,,} == "${1,,}" ]] && return 0
  done
  return 1
}

shopt -s nullglob
for sample in "$samples"/*.M; do
  name=${sample##*/}
  if [[ -f $sample ]] && ! holds "$name"; then
    cp -- "$sample" "$folder/$name"
  fi
done
printf '%s\n' "$folder"
