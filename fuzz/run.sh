#!/usr/bin/env bash
# Builds the fuzz targets with clang in their own build dir and runs each from its corpus for
# a bounded time under AddressSanitizer and UndefinedBehaviorSanitizer. A crash, a sanitizer
# report, an input slower than FUZZ_TIMEOUT seconds or more than 2 GB of memory fails the run,
# unless the report matches a known fault of fuzz/known/ (a fault already filed, whose mend is
# on its way): that one is named and the target goes on.
#
#   bash fuzz/run.sh                     every target, FUZZ_SECONDS (25) each
#   FUZZ_SECONDS=600 bash fuzz/run.sh receive
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh clang-14 libclang-rt-14-dev

dir=${FUZZ_BUILD_DIR:-build-fuzz}
seconds=${FUZZ_SECONDS:-25}
timeout=${FUZZ_TIMEOUT:-20}
CXX=clang++-14 cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQM_BENCH=OFF >/dev/null
source scripts/build-jobs.sh
cmake --build "$dir" --target fuzz -j "$(build_jobs)"
if [ ! -x "$dir/fuzz/fuzz_wire" ]; then
  echo "fuzz: the compiler built no fuzz targets (no -fsanitize=fuzzer)" >&2
  exit 1
fi

# A smaller quarantine than the default 256 MB: use-after-free is still caught, and four
# targets fit beside the builds of a busy machine.
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=32}
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(wire receive game web texts)
out="$dir/fuzz-runs"
mkdir -p "$out"
passed=0
failed=0
for t in "${targets[@]}"; do
  work=$(mktemp -d)  # what the run finds stays out of the committed corpus
  deadline=$((SECONDS + seconds))
  verdict=ok
  restarts=0
  while [ $((deadline - SECONDS)) -gt 0 ]; do
    log="$out/$t-$restarts.log"
    rc=0
    dict=()
    [ "$t" != wire ] && dict=(-dict=fuzz/payload.dict)
    "$dir/fuzz/fuzz_$t" "${dict[@]}" -max_total_time=$((deadline - SECONDS)) -timeout="$timeout" \
      -rss_limit_mb=2048 -malloc_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$out/$t-" "$work" "fuzz/corpus/$t" >"$log" 2>&1 || rc=$?
    grep -E "^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)" "$log" |
      sed "s/^/  $t /" || true
    [ $rc -eq 0 ] && break
    restarts=$((restarts + 1))
    [ $restarts -gt 5 ] && { verdict=failed; echo "fuzz_$t: FAILED, stopped too often" >&2; break; }
    # A time-out is a hang only if its input is slow alone too: a machine busy with other work
    # stalls a run now and then.
    unit=$(sed -n 's/.*Test unit written to \(.*timeout-[0-9a-f]*\).*/\1/p' "$log" | tail -1)
    if [ -n "$unit" ] && "$dir/fuzz/fuzz_$t" -timeout="$timeout" -runs=1 "$unit" >/dev/null 2>&1; then
      echo "  fuzz_$t: a time-out whose input replays in time (the machine stalled), going on"
      continue
    fi
    known=""
    for sig in fuzz/known/*.signature; do
      [ -e "$sig" ] || continue
      if grep -qE -f "$sig" "$log"; then known=$(basename "$sig" .signature); fi
    done
    if [ -z "$known" ]; then
      verdict=failed
      echo "fuzz_$t: FAILED (exit $rc); the report:" >&2
      grep -E "ERROR|SUMMARY|runtime error|fault|Test unit written|Base64" "$log" | head -20 >&2
      break
    fi
    echo "  fuzz_$t: the known fault \"$known\" (fuzz/known/$known.signature), going on"
  done
  rm -rf "$work"
  if [ "$verdict" = ok ]; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
done
echo "fuzz: $passed passed, $failed failed"
[ $failed -eq 0 ]
