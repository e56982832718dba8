#!/usr/bin/env bash
# Plays the road and each named steps file on the wall clock, side by side: the road on the
# host's own clock, then the steps file on real time (16 ms frames that wait their time), so
# that its idle walk and every countdown run as on a phone. The runs spend their time waiting
# for the wall, not computing, so they wait together. Each run's last lines are printed under
# its name; the exit code is 1 when any run failed or never reached the wall clock.
#   bash scripts/real-time-steps.sh QMCLIENT SOURCE-DIR STEPS-NAME...
set -u
client=$1 src=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
declare -A pid
for steps in "$@"; do
  mkdir -p "$work/$steps"
  "$client" --real-time-from "$src/app/$steps.steps" --fresh --data "$work/$steps/data" \
    --script "$src/app/road.steps" --script "$src/app/$steps.steps" >"$work/$steps/out.txt" 2>&1 &
  pid[$steps]=$!
done
rc=0
for steps in "$@"; do
  wait "${pid[$steps]}"
  code=$?
  out="$work/$steps/out.txt"
  echo "== $steps (exit $code)"
  if ! grep -q '^the clock follows the wall from here on$' "$out"; then
    echo "the steps never ran on the wall clock"
    code=1
  fi
  if [[ $code -ne 0 ]]; then
    grep -E '^!! |failed' "$out" | tail -20
    rc=1
  fi
  tail -3 "$out"
done
exit $rc
