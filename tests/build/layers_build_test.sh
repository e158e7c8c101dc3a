#!/usr/bin/env bash
# The compiler holds every layer of src/ to src/layers.txt, with the include flags each target
# really gets (the build's compile_commands.json):
#   - for every row of the table, a probe compiled with the flags of that row's target finds a
#     header of exactly the layers the table lets the row see, written with quotes or <...>;
#   - wrong includes planted in copies of real sources, compiled with those sources' own
#     commands, are refused and name the header; the same copies without them compile.
# Usage: layers_build_test.sh SOURCE_DIR BUILD_DIR (the default build, or the web build, which
# scripts/web_test.sh checks)
set -euo pipefail

source_dir=$1
build_dir=$2
commands=$build_dir/compile_commands.json
work=$(mktemp -d "${TMPDIR:-/tmp}/qv-layers-XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# The compile command of one source of TARGET (shell words, as the build runs it).
command_of() {
  grep -m 1 -E "^ *\"command\": .* -o [^ ]*CMakeFiles/$1\.dir/" "$commands" |
    sed -E 's/^ *"command": "//; s/",?$//; s/\\"/"/g; s/\\\\/\\/g'
}

# The layers that have headers, each with one of them.
declare -A sample
while read -r row target _; do
  [[ -z $row || $row == \#* || $row == *.cpp ]] && continue
  headers=("$source_dir/src/$row"/*.h)
  [[ -f ${headers[0]} ]] && sample[$row]=$row/$(basename "${headers[0]}")
done <"$source_dir/src/layers.txt"

# The rows this build leaves out (cmake/web.cmake), one a line.
declare -A left_out
while read -r row; do
  [[ -n $row ]] && left_out[$row]=1
done <"$build_dir/layers_left_out.txt"

# Every row: what its target finds, against what the table says it sees.
while read -r row target _; do
  [[ -z $row || $row == \#* || ! -e $source_dir/src/$row || -v "left_out[$row]" ]] && continue
  eval "words=($(command_of "$target"))"
  if ((${#words[@]} == 0)); then
    fail "no compile command for $target ($row) in $commands"
    continue
  fi
  flags=()
  for ((i = 1; i < ${#words[@]}; i++)); do
    case ${words[i]} in
      -I* | -std=*) flags+=("${words[i]}") ;;
      -isystem) flags+=("${words[i]}" "${words[i + 1]}") ;;
    esac
  done
  probe=$work/probe.cpp
  : >"$probe"
  for layer in "${!sample[@]}"; do
    printf '#if __has_include("%s")\nquote %s\n#endif\n' "${sample[$layer]}" "$layer" >>"$probe"
    printf '#if __has_include(<%s>)\nangle %s\n#endif\n' "${sample[$layer]}" "$layer" >>"$probe"
  done
  found=$("${words[0]}" "${flags[@]}" -E -P "$probe" | grep -v '^$' | sort)
  expected=$("$source_dir/scripts/check_layers.sh" --sees "$row" | while read -r layer; do
    if [[ -v "sample[$layer]" ]]; then
      printf 'angle %s\nquote %s\n' "$layer" "$layer"
    fi
  done | sort)
  if [[ $found != "$expected" ]]; then
    fail "$target ($row) finds the headers of"$'\n'"$found"$'\n'"but the table lets it see"$'\n'"$expected"
  fi
done <"$source_dir/src/layers.txt"

# plant SOURCE TARGET LINE HEADER: SOURCE, copied out of the tree with LINE first, does not
# compile with TARGET's command, for want of HEADER; the copy without LINE compiles.
plant() {
  local source=$1 target=$2 line=$3 header=$4 copy
  local words arguments=() status=0
  local row=${source#src/}
  [[ -v "left_out[$row]" || -v "left_out[${row%/*}]" ]] && return  # not in this build
  eval "words=($(command_of "$target"))"
  for ((i = 0; i < ${#words[@]}; i++)); do
    case ${words[i]} in
      -o | -MT | -MF | -c) ((i += 1)) ;;
      -MD) ;;
      *) arguments+=("${words[i]}") ;;
    esac
  done
  copy=$work/$(basename "$source")
  cp "$source_dir/$source" "$copy"
  "${arguments[@]}" -fsyntax-only "$copy" >"$work/log" 2>&1 ||
    fail "$source does not compile as it stands with $target's command: $(cat "$work/log")"
  { echo "$line"; cat "$source_dir/$source"; } >"$copy"
  "${arguments[@]}" -fsyntax-only "$copy" >"$work/log" 2>&1 || status=$?
  if ((status == 0)); then
    fail "$source compiles with $line"
  elif ! grep -qF "$header: No such file" "$work/log" &&
    ! grep -qF "'$header' file not found" "$work/log"; then
    fail "$source with $line fails, but not for want of $header: $(cat "$work/log")"
  fi
}

plant src/pc/video.cpp qv_pc '#include "pc/window/window_screen.h"' pc/window/window_screen.h
plant src/cursor/record.cpp qv_cursor '#include <display/form.h>' display/form.h
plant src/pc/dos/dos.cpp qv_dos '#include "pc/video.h"' pc/video.h
plant src/mouse/main.cpp qvmouse '#include "display/display_manager.h"' display/display_manager.h
plant src/mouse/utility.cpp qv_mouse '#include "host/program_host.h"' host/program_host.h
plant src/display/form.cpp qv_display '#include "client/channel.h"' client/channel.h
plant src/pc/web/web_keys.cpp qv_web '#include "pc/headless/script_parser.h"' pc/headless/script_parser.h
plant src/mouse/web_main.cpp qvmouse_web '#include "host/program_host.h"' host/program_host.h

if ((failures > 0)); then
  echo "$failures failures"
  exit 1
fi
echo "every layer sees what src/layers.txt says, and the planted includes are refused"
