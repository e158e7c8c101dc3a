#!/usr/bin/env bash
# The documents' lists stay true as files come and go: each folder of src/ has a README.md that
# names every file and sub-folder in it and no file that is not there; every benchmark of bench/
# is named in docs/CONTRIBUTING.md; every fuzz target has seeds, a dictionary and a row in
# fuzz/README.md.
#   folder_readmes_test.sh SOURCE_DIR
set -u
source_dir=$1
faults=0
fault() {
  echo "FAIL: $*"
  faults=$((faults + 1))
}

# The names a README's list items give before their first ": ": "- `a.h`, `a.cpp`: ...".
listed_names() {
  sed -n 's/^- \(`[^:]*`\):.*/\1/p' "$1" | grep -o '`[^`]*`' | tr -d '`'
}

while IFS= read -r folder; do
  readme="$folder/README.md"
  shown=${folder#"$source_dir"/}
  if [[ ! -f $readme ]]; then
    fault "$shown has no README.md"
    continue
  fi
  for entry in "$folder"/*; do
    name=$(basename "$entry")
    if [[ -d $entry ]]; then
      grep -qF "$name/README.md" "$readme" || fault "$shown/README.md does not lead to $name/"
    elif [[ $name != README.md ]]; then
      grep -qF "\`$name\`" "$readme" || fault "$shown/README.md does not name $name"
    fi
  done
  while IFS= read -r name; do
    [[ -e $folder/$name ]] || fault "$shown/README.md names $name, which is not there"
  done < <(listed_names "$readme")
done < <(find "$source_dir/src" -type d | sort)

contributing="$source_dir/docs/CONTRIBUTING.md"
for source in "$source_dir"/bench/*_bench.cpp; do
  program=$(basename "$source" .cpp)
  grep -qF "\`$program\`" "$contributing" || fault "docs/CONTRIBUTING.md does not name $program"
  while IFS= read -r benchmark; do
    grep -qF "\`$benchmark\`" "$contributing" ||
      fault "docs/CONTRIBUTING.md does not name $program's $benchmark"
  done < <(sed -n 's/^[A-Z_]*BENCHMARK[A-Z_]*(\([a-z0-9_]*\).*/\1/p' "$source" | sort -u)
done

while IFS= read -r target; do
  [[ -f $source_dir/fuzz/$target.dict ]] || fault "fuzz target $target has no dictionary"
  [[ -n $(ls -A "$source_dir/fuzz/corpus/$target" 2>/dev/null) ]] ||
    fault "fuzz target $target has no seeds"
  grep -qF "| \`$target\` |" "$source_dir/fuzz/README.md" ||
    fault "fuzz/README.md has no row for $target"
done < <(sed -n 's/^qv_fuzz_target(\([a-z0-9_]*\).*/\1/p' "$source_dir/fuzz/CMakeLists.txt")

if ((faults > 0)); then
  exit 1
fi
echo "every folder's README, benchmark and fuzz target listed"
