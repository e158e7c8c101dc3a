# The one wait of the end-to-end tests: a condition on what the program shows (a screen, a
# title, a file, a trace line) looked at again until it holds or the time is up. The program
# gives no signal a shell can block on for these, so the condition is polled; nothing waits a
# fixed time instead of looking.

# wait_until SECONDS COMMAND...: 0 once COMMAND succeeds, 1 when SECONDS pass first.
wait_until() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.05
  done
}
