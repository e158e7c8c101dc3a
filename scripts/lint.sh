#!/usr/bin/env bash
# Checks the layers' includes, the history from main's base on (scripts/check_history.sh), the
# formatting of every C++ file and every shell script (shellcheck), and runs clang-tidy over the
# sources, the tests, the benchmarks and the fuzz targets; exits non-zero on any finding.
# Configures build/default first, so that its compile_commands.json holds every file.
#   scripts/lint.sh                 everything
#   scripts/lint.sh --format-only   the layers, the history, formatting and shellcheck, no
#                                   clang-tidy
#   scripts/lint.sh --changed       the layers and the history, then formatting, shellcheck and
#                                   clang-tidy on the files changed since the branch left main,
#                                   committed or not
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-all}
case $mode in
  all | --format-only | --changed) ;;
  *)
    echo "usage: scripts/lint.sh [--format-only | --changed]" >&2
    exit 2
    ;;
esac

# The files to check, one a line: every tracked one, or those changed since the merge base with
# main (committed, staged, unstaged and new untracked ones) that are still there.
candidate_files() {
  if [[ $mode != --changed ]]; then
    git ls-files
    return
  fi
  local base
  base=$(git merge-base HEAD main)
  {
    git diff --name-only --diff-filter=d "$base"
    git ls-files --others --exclude-standard
  } | sort -u | while IFS= read -r file; do
    if [[ -f $file ]]; then
      echo "$file"
    fi
  done
}

# Shell scripts: *.sh, and the other files of these folders that start with a shell's #!.
shell_scripts() {
  { grep -E '^(scripts|tests|debian|desktop)/' || true; } | while IFS= read -r file; do
    if [[ $file == *.sh ]] || head -n 1 "$file" | grep -qE '^#!.*[/ ](ba)?sh$'; then
      echo "$file"
    fi
  done
}

files=$(candidate_files)
scripts/check_layers.sh
scripts/check_history.sh
{ grep -E '\.(cpp|h)$' <<<"$files" || true; } | xargs -r clang-format --dry-run --Werror
shell_scripts <<<"$files" | xargs -r shellcheck -x
if [[ $mode == --format-only ]]; then
  exit 0
fi

# One file a run, the largest first (a test file takes clang-tidy half a minute, so batches of
# several left the last few runs working alone while the other cores waited); a file whose
# clean result is in the cache is not analysed again (scripts/tidy_cached.py says how).
cmake --preset default >/dev/null
# The browser build's own sources compile only with emscripten: clang-tidy reads them with the
# web build's commands and emscripten's headers, and leaves them out where emscripten is missing.
web_only='^src/(pc/web/|(mouse|tester)/web_[a-z_]+\.cpp$|cursor/png_absent\.cpp$|pc/dos/folder_watch_none\.cpp$)'
sources=$({ grep -E '^(src|tests|bench|demo|fuzz)/.*\.cpp$' <<<"$files" || true; })
web_sources=$({ grep -E "$web_only" <<<"$sources" || true; })
if [[ -n $web_sources ]] && ! command -v em++ >/dev/null; then
  echo "lint: no emscripten, so clang-tidy leaves out: $(tr '\n' ' ' <<<"$web_sources")"
  web_sources=""
fi
if [[ -n $web_sources ]]; then
  cmake --preset web >/dev/null
fi
emscripten_flags=(--extra-arg=--target=wasm32-unknown-emscripten
  --extra-arg=--sysroot=/usr/share/emscripten/cache/sysroot --extra-arg=-D__EMSCRIPTEN__
  --extra-arg=-fexceptions --extra-arg=-Xclang --extra-arg=-iwithsysroot/include/compat)
if ! {
  { grep -vE "$web_only" <<<"$sources" || true; } | scripts/tidy_cached.py build/default &&
    { [[ -z $web_sources ]] ||
      scripts/tidy_cached.py build/web "${emscripten_flags[@]}" <<<"$web_sources"; }
}; then
  echo "lint: clang-tidy found problems"
  exit 1
fi
if [[ $mode == --changed ]]; then
  echo "lint: the changed files: formatting, shellcheck and clang-tidy clean"
else
  echo "lint: formatting, shellcheck and clang-tidy clean"
fi
