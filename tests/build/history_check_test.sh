#!/usr/bin/env bash
# scripts/check_history.sh on a repository of its own: it passes a topic merged into main and
# subjects of 72 characters, refuses a longer subject and main merged into a topic (naming the
# commit), judges nothing before the base, and skips a shallow clone that lacks the base.
# Usage: history_check_test.sh SOURCE_DIR
set -euo pipefail

check=$(cd "$1" && pwd)/scripts/check_history.sh
work=$(mktemp -d "${TMPDIR:-/tmp}/qv-history-XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# The status and the output of the check in a repository: "STATUS OUTPUT".
run_check() {
  local status=0 output
  output=$(cd "$1" && shift && "$check" "$@" 2>&1) || status=$?
  echo "$status $output"
}

# expect REPO STATUS TEXT [ARGUMENTS...]: the check ends with STATUS and says TEXT.
expect() {
  local repo=$1 status=$2 text=$3
  shift 3
  local result
  result=$(run_check "$repo" "$@")
  if [[ ${result%% *} != "$status" || $result != *"$text"* ]]; then
    fail "$repo $*: expected status $status and \"$text\", got: $result"
  fi
}

export GIT_AUTHOR_NAME=test GIT_AUTHOR_EMAIL=test@example.com
export GIT_COMMITTER_NAME=test GIT_COMMITTER_EMAIL=test@example.com
commit() {
  git -C "$1" commit -q --allow-empty -m "$2"
}

repo=$work/repo
git init -q -b main "$repo"
commit "$repo" "the start"
commit "$repo" "$(printf 'o%.0s' {1..80})"
commit "$repo" "the base"
base=$(git -C "$repo" rev-parse HEAD)
subject72=$(printf 'y%.0s' {1..72})
commit "$repo" "$subject72"
git -C "$repo" checkout -q -b topic
commit "$repo" "topic work"
git -C "$repo" checkout -q main
commit "$repo" "main moves on"
git -C "$repo" merge -q --no-ff -m "Merge branch 'topic'" topic
expect "$repo" 0 "are clean" "$base"

# Before the base the long subject counts.
expect "$repo" 1 "subject of 80 characters" "$base~2"

# A subject of 73 characters, on main or on a topic.
git -C "$repo" checkout -q -b long
commit "$repo" "${subject72}z"
expect "$repo" 1 "subject of 73 characters (at most 72)" "$base"

# Main merged into a topic, seen from the topic and, once merged, from main.
git -C "$repo" checkout -q -b backmerge main
commit "$repo" "more topic work"
git -C "$repo" checkout -q main
commit "$repo" "main moves on again"
git -C "$repo" checkout -q backmerge
git -C "$repo" merge -q --no-ff -m "Merge branch 'main' into backmerge" main
backmerge=$(git -C "$repo" rev-parse --short=12 HEAD)
expect "$repo" 1 "$backmerge merges main into a topic" "$base"
git -C "$repo" checkout -q main
git -C "$repo" merge -q --no-ff -m "Merge branch 'backmerge'" backmerge
expect "$repo" 1 "$backmerge merges main into a topic" "$base"

# A clone of main as CI makes it: whole, or shallow without the base.
git -C "$repo" reset -q --hard "main~1"
git clone -q "$repo" "$work/clone"
expect "$work/clone" 0 "are clean" "$base"
git clone -q --depth 1 "file://$repo" "$work/shallow"
expect "$work/shallow" 0 "not checked" "$base"

if ((failures > 0)); then
  echo "$failures failed"
  exit 1
fi
echo "history check: all cases passed"
