#!/usr/bin/env bash
# Writes the golden text dumps again: plays the default session against the local test server
# from a fresh start and keeps the text of every pictured screen in app/golden/ (what
# app/default_session_test.cpp compares them with). Review the diff before committing it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh python3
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
mkdir -p "$run/old"
cp app/golden/*.txt "$run/old/" 2>/dev/null || true
rm -f app/golden/*.txt
for f in "$run"/png/*.txt; do
  case "$(basename "$f")" in step-*) continue ;; esac
  cp "$f" app/golden/
done
# A boss countdown reads the server's clock, which may have turned a second more or less: a
# dump that differs from the one before only so keeps the one before (the golden test's rule).
python3 - "$run/old" app/golden <<'PY'
import os, re, sys
old_dir, new_dir = sys.argv[1], sys.argv[2]
cd = re.compile(r'countdown text="[^"]*"(.*) seconds=(-?[0-9]+)(.*)')
def same(a, b):
    if a == b:
        return True
    ma, mb = cd.search(a), cd.search(b)
    if not ma or not mb or a[:ma.start()] != b[:mb.start()]:
        return False
    if ma.group(1) != mb.group(1) or ma.group(3) != mb.group(3):
        return False
    return abs(int(ma.group(2)) - int(mb.group(2))) <= 1
for name in os.listdir(new_dir):
    old = os.path.join(old_dir, name)
    if not os.path.exists(old):
        continue
    a = open(old, encoding="utf-8").read().split("\n")
    b = open(os.path.join(new_dir, name), encoding="utf-8").read().split("\n")
    if a != b and len(a) == len(b) and all(same(x, y) for x, y in zip(a, b)):
        open(os.path.join(new_dir, name), "w", encoding="utf-8").write("\n".join(a))
PY
echo "app/golden: $(ls app/golden | wc -l) pictured screens written"
