#!/usr/bin/env bash
# Runs every fuzz target at once, each for SECONDS, on its seeds (the project's maps, save file
# fixtures and level proofs) and the regression files in tests/fuzz/regressions:
#   tools/fuzz.sh SECONDS [BUILD_DIR]
# BUILD_DIR is a tree configured with -DQUILLO_FUZZ=ON (default: build-sanitize). What the runs
# learn is kept in BUILD_DIR/fuzz/corpus; a finding is saved in BUILD_DIR/fuzz/findings and
# fails the run. Prints the executions and the findings of each target.
set -uo pipefail
seconds=${1:?usage: tools/fuzz.sh SECONDS [BUILD_DIR]}
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${2:-$root/build-sanitize}" && pwd)
work=$build/fuzz
regressions=$root/tests/fuzz/regressions
mkdir -p "$work/findings"

declare -A seeds=(
  [map]="$root/rooms/levels $root/rooms/menus $root/tests/fixtures $regressions/maps"
  [save]="$root/tests/fixtures/ini $regressions/saves"
  [script]="$root/tests/proofs $regressions/scripts"
)
declare -A extra=(
  [map]="-dict=$root/tests/fuzz/maps.dict"
  [save]=""
  [script]="-dict=$root/tests/fuzz/scripts.dict"
)

pids=()
for t in map save script; do
  mkdir -p "$work/corpus/$t"
  # shellcheck disable=SC2086  # the seed folders and options are lists
  "$build/tests/fuzz/${t}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$work/findings/$t-" ${extra[$t]} "$work/corpus/$t" ${seeds[$t]} >"$work/$t.log" 2>&1 &
  pids+=($!)
done

status=0
i=0
for t in map save script; do
  wait "${pids[$i]}"
  code=$?
  i=$((i + 1))
  runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$work/$t.log" | grep -o '[0-9]*$' || echo 0)
  if [ "$code" -eq 0 ]; then
    echo "$t: ${runs:-0} executions in ${seconds} s, no finding"
  else
    status=1
    echo "$t: FINDING after ${runs:-?} executions (exit $code); log $work/$t.log, input in $work/findings/"
    grep -m 5 -E 'ERROR|runtime error|SUMMARY|Test unit written' "$work/$t.log"
  fi
done
exit $status
