#!/usr/bin/env bash
# What touching a header costs: for each header named (or a default few), how many units
# recompile and how many libraries and programs relink, read from ninja's deps log of the build
# dir. The build must have run once, so the log knows every unit's headers.
#   bash scripts/include-cost.sh [-C build] [header ...]
set -euo pipefail
cd "$(dirname "$0")/.."
build=build
if [[ "${1:-}" == -C ]]; then
  build=$2
  shift 2
fi
headers=("$@")
if [[ ${#headers[@]} -eq 0 ]]; then
  headers=(battle/battle.h scene/scene.h items/items.h runtime/logic.h quests/task_data.h
           runtime/core.h host/host.h)
fi
ninja -C "$build" -t deps >"$build/.deps.txt"
python3 - "$build" "${headers[@]}" <<'EOF'
import os, re, sys

build, headers = sys.argv[1], sys.argv[2:]
root = os.path.abspath(".")
deps, cur = {}, None
with open(os.path.join(build, ".deps.txt"), encoding="utf-8", errors="replace") as f:
    for line in f:
        if not line.startswith(" ") and ": #deps" in line:
            cur = line.split(": #deps")[0]
            deps[cur] = set()
        elif line.strip() and cur is not None:
            p = line.strip()
            if not os.path.isabs(p):
                p = os.path.normpath(os.path.join(build, p))
            deps[cur].add(os.path.relpath(os.path.abspath(p), root))

# Link steps: libraries and programs, each with every input it depends on.
links = []
rule = re.compile(r"^build ([^:]+): (\S*(?:LINKER|STATIC_LIBRARY)\S*) (.*)$")
with open(os.path.join(build, "build.ninja"), encoding="utf-8") as f:
    for line in f:
        m = rule.match(line.rstrip("\n"))
        if m:
            ins = set(m.group(3).replace("||", " ").replace("|", " ").split())
            links.append((m.group(1), ins))

print(f"{len(deps)} units in {build}/")
print(f"{'header':28} {'units':>6} {'links':>6}")
for h in headers:
    units = {u for u, d in deps.items() if h in d}
    hit, grew = set(units), True
    while grew:
        grew = False
        for out, ins in links:
            if out not in hit and ins & hit:
                hit.add(out)
                grew = True
    print(f"{h:28} {len(units):>6} {len(hit) - len(units):>6}")
EOF
