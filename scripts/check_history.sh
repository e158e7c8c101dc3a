#!/usr/bin/env bash
# Checks the history of the repository in the current folder from a base commit on (what came
# before it is not judged): each commit's subject is at most 72 characters, and no merge brings
# main into a topic branch (a merge whose second parent lies on main's own line of commits, its
# first parents), since a topic catches up with main by a rebase. A clone that lacks the base,
# as a shallow one may, or whose HEAD does not descend from it, is skipped with a message.
#   scripts/check_history.sh [BASE [MAIN]]   BASE: 75372bc; MAIN: main, else origin/main
set -euo pipefail

base=${1:-75372bcedaa1bdf47296a7eaa02529b6feaddf62}
main=${2:-}
longest=72

skip() {
  echo "history: $1; not checked"
  exit 0
}

if ! git rev-parse --git-dir >/dev/null 2>&1; then
  skip "not a git repository"
fi
if ! git cat-file -e "$base^{commit}" 2>/dev/null; then
  skip "the base commit $base is not in this clone (a shallow one?)"
fi
if ! git merge-base --is-ancestor "$base" HEAD; then
  skip "HEAD does not descend from the base commit $base"
fi
if [[ -z $main ]]; then
  for candidate in main origin/main; do
    if git rev-parse -q --verify "$candidate^{commit}" >/dev/null; then
      main=$candidate
      break
    fi
  done
fi
if [[ -z $main ]]; then
  skip "no branch main to tell its line of commits"
fi

# Main's own line: a second parent on it is main merged into a topic.
declare -A main_line=()
while IFS= read -r commit; do
  main_line[$commit]=1
done < <(git rev-list --first-parent "$main")

problems=0
while IFS=' ' read -r commit _ second _; do
  subject=$(git log -1 --format=%s "$commit")
  if ((${#subject} > longest)); then
    echo "history: ${commit:0:12} has a subject of ${#subject} characters (at most $longest): $subject"
    problems=$((problems + 1))
  fi
  if [[ -n $second && -n ${main_line[$second]:-} ]]; then
    echo "history: ${commit:0:12} merges main into a topic (rebase the topic instead): $subject"
    problems=$((problems + 1))
  fi
done < <(git rev-list --parents "$base..HEAD")

if ((problems > 0)); then
  exit 1
fi
echo "history: the commits after ${base:0:12} are clean"
