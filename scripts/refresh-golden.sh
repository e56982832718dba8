#!/usr/bin/env bash
# Writes the golden text dumps again: plays the default session against the local test server
# from a fresh start and keeps the text of every pictured screen in app/golden/ (what
# app/default_session_test.cpp compares them with). Review the diff before committing it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
source scripts/build-jobs.sh
cmake --build build --target qmclient -j "$(build_jobs)"
run=$(mktemp -d)
trap 'rm -rf "$run"' EXIT
./build/qmclient --data "$run/data" --png-dir "$run/png" > "$run/out.txt" 2> "$run/err.txt" || {
  tail -3 "$run/out.txt"
  echo "the default session failed: no golden dump written" >&2
  exit 1
}
rm -f app/golden/*.txt
for f in "$run"/png/*.txt; do
  case "$(basename "$f")" in step-*) continue ;; esac
  cp "$f" app/golden/
done
echo "app/golden: $(ls app/golden | wc -l) pictured screens written"
