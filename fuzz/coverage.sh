#!/usr/bin/env bash
# What a fuzz target's corpus reaches, per folder of the source tree: builds the targets a
# second time with clang's source coverage and no sanitizer (QM_FUZZ_COVERAGE, in their own
# build dir), replays every input of the corpus dirs once, merges the profiles and prints the
# region, branch and line coverage of each folder, and of the subsystems that share a folder
# (bosses, escort, gifts, mail, friends, garden, tower). A longer run's corpus against its seeds
# shows what the run gained:
#
#   bash fuzz/coverage.sh game fuzz/corpus/game              the seeds alone
#   bash fuzz/coverage.sh game /tmp/found-game               a run's corpus
#   bash fuzz/coverage.sh game,session /tmp/g /tmp/s         both targets, one dir each, merged
#
# The replay runs each input once, so a target that plays whole sessions (session) takes a few
# seconds an input. With several targets each has its table, and one of what they reach
# together follows. FUZZ_COVERAGE_DIR (build-fuzz-coverage) is the build dir; the profiles and
# the per-file summaries are left in it (coverage-TARGETS/). FUZZ_JOBS caps the build's jobs;
# FUZZ_REPLAY_JOBS (1) replays a corpus in that many processes.
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -ge 2 ] || { sed -n '2,17p' "$0" >&2; exit 2; }
bash scripts/deps.sh clang-14 libclang-rt-14-dev llvm-14

IFS=, read -r -a targets <<<"$1"
shift
dirs=("$@")
if [ ${#targets[@]} -gt 1 ] && [ ${#dirs[@]} -ne ${#targets[@]} ]; then
  echo "coverage: with several targets give one corpus dir each" >&2
  exit 2
fi
build=${FUZZ_COVERAGE_DIR:-build-fuzz-coverage}
replay_jobs=${FUZZ_REPLAY_JOBS:-1}
CXX=clang++-14 cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQM_BENCH=OFF \
  -DQM_FUZZ_COVERAGE=ON >/dev/null
source scripts/build-jobs.sh
cmake --build "$build" --target "${targets[@]/#/fuzz_}" -j "${FUZZ_JOBS:-$(build_jobs)}"

out="$build/coverage-$(IFS=-; echo "${targets[*]}")"
rm -rf "$out"
mkdir -p "$out"
objects=()
summaries=()
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  bin="$build/fuzz/fuzz_$t"
  if [ ${#targets[@]} -gt 1 ]; then these=("${dirs[$i]}"); else these=("${dirs[@]}"); fi
  # The inputs dealt out to FUZZ_REPLAY_JOBS processes, each replaying its share once (-runs=0)
  # into a profile of its own.
  shares=()
  for k in $(seq 1 "$replay_jobs"); do
    mkdir -p "$out/$t-share-$k"
    shares+=("$out/$t-share-$k")
  done
  n=0
  while IFS= read -r -d '' f; do
    cp "$f" "${shares[$((n % replay_jobs))]}/$n"
    n=$((n + 1))
  done < <(find "${these[@]}" -type f -print0)
  pids=()
  for k in "${!shares[@]}"; do
    LLVM_PROFILE_FILE="$out/$t-%p.profraw" "$bin" -runs=0 -timeout=60 -rss_limit_mb=4096 \
      "${shares[$k]}" >"$out/$t-replay-$k.log" 2>&1 &
    pids+=($!)
  done
  for k in "${!pids[@]}"; do
    wait "${pids[$k]}" || {
      echo "coverage: fuzz_$t stopped in its replay (see $out/$t-replay-$k.log)" >&2
      exit 1
    }
  done
  echo "coverage: fuzz_$t replayed $n inputs" >&2
  llvm-profdata-14 merge -sparse "$out/$t"-*.profraw -o "$out/$t.profdata"
  llvm-cov-14 export -summary-only -instr-profile="$out/$t.profdata" "$bin" >"$out/$t.json"
  summaries+=("$t" "$out/$t.json")
  [ ${#objects[@]} -eq 0 ] && objects+=("$bin") || objects+=(-object "$bin")
done
# Several targets: what they reach together besides, each line counted once.
if [ ${#targets[@]} -gt 1 ]; then
  llvm-profdata-14 merge -sparse "$out"/*.profdata -o "$out/together.profdata"
  llvm-cov-14 export -summary-only -instr-profile="$out/together.profdata" "${objects[@]}" \
    >"$out/together.json"
  summaries+=(together "$out/together.json")
fi

python3 - "$PWD" "${summaries[@]}" <<'EOF'
import fnmatch, json, os, sys

root = sys.argv[1]
# The subsystems that live beside others in one folder, by their files.
parts = {"bosses": "activities/*boss*", "escort": "activities/escort*", "gifts": "shop/gift*",
         "mail": "social/mail*", "friends": "social/friend*", "garden": "city/garden*",
         "tower": "dungeons/tower*"}
kinds = ("regions", "branches", "lines")

def pct(c):
    return "%5.1f%% of %6d" % (100.0 * c[0] / c[1], c[1]) if c[1] else "      -         "

for label, summary in zip(sys.argv[2::2], sys.argv[3::2]):
    groups = {}
    for f in json.load(open(summary))["data"][0]["files"]:
        name = os.path.relpath(f["filename"], root)
        # The harness itself and what the build generates are not the game's.
        if name.startswith(("..", "build", "fuzz/")) or "_test" in name:
            continue
        folder = name.split("/")[0] if "/" in name else "."
        keys = [folder] + [p for p, g in parts.items() if fnmatch.fnmatch(name, g)]
        for k in keys:
            s = groups.setdefault(k, {kind: [0, 0] for kind in kinds})
            for kind in kinds:
                s[kind][0] += f["summary"][kind]["covered"]
                s[kind][1] += f["summary"][kind]["count"]
    print("%-12s %-17s %-17s %-17s" % (label, "regions", "branches", "lines"))
    order = sorted(k for k in groups if k not in parts) + sorted(k for k in groups if k in parts)
    for k in order:
        print("%-12s %s %s %s" % (k if k not in parts else "  " + k,
                                  *(pct(groups[k][kind]) for kind in kinds)))
    print()
EOF
