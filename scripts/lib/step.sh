# The one-line steps of scripts/test.sh and scripts/cross.sh, sourced by
# them after they set `logs`, the directory of the steps' logs.

step_number=0

# step NAME COMMAND...: runs COMMAND with its whole output in the next
# numbered log (build/logs/NN-name.log) and prints one line: its name, its
# time and its result; a failing step shows its log and ends the run. The
# command runs in a subshell with errexit on and outside any condition: run
# as an `if` condition, a function ignores errexit, so a step whose first
# command failed would report the status of its last one.
step() {
  local name=$1
  shift
  step_number=$((step_number + 1))
  local log
  log=$(printf '%s/%02d-%s.log' "$logs" "$step_number" \
    "$(printf '%s' "$name" | tr -cs 'A-Za-z0-9' '-' | sed 's/-$//' | tr 'A-Z' 'a-z')")
  local start=$SECONDS
  printf '%-72s ' "$name"
  local status=0
  set +e
  (
    set -e
    "$@"
  ) >"$log" 2>&1
  status=$?
  set -e
  if [ "$status" -eq 0 ]; then
    printf '%4d s  ok\n' $((SECONDS - start))
  else
    printf '%4d s  FAILED\n\n' $((SECONDS - start))
    cat "$log"
    printf '\n(the output above is kept in %s)\n' "$log"
    exit 1
  fi
}
