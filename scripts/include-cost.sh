#!/usr/bin/env bash
# What touching a header costs: for each header named (or a default few), how many units
# recompile and how many libraries and programs relink, read from ninja's deps log of the build
# dir. The build must have run once, so the log knows every unit's headers. --top N names the N
# headers of the tree whose touch recompiles the most units, the model layer's tables with
# theirs, and the host's operation families (host/ops_*.h): those every reader of host/host.h
# reads (the core's and the screen's) and each subsystem's, which only its readers include. It
# fails when a subsystem's family reaches more than --ops-limit units (60). CI prints all three.
#   bash scripts/include-cost.sh [-C build] [--top N] [--ops-limit N] [header ...]
set -euo pipefail
cd "$(dirname "$0")/.."
build=build
top=0
ops_limit=60
while [[ $# -gt 0 ]]; do
  case "$1" in
    -C) build=$2; shift 2 ;;
    --top) top=$2; shift 2 ;;
    --ops-limit) ops_limit=$2; shift 2 ;;
    *) break ;;
  esac
done
headers=("$@")
if [[ ${#headers[@]} -eq 0 && $top -eq 0 ]]; then
  headers=(battle/battle.h scene/scene.h items/items.h runtime/logic.h quests/task_data.h
           runtime/core.h host/host.h)
fi
ninja -C "$build" -t deps >"$build/.deps.txt"
python3 - "$build" "$top" "$ops_limit" "${headers[@]}" <<'EOF'
import os, re, sys

build, top, ops_limit, headers = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4:]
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

def cost(h):
    units = {u for u, d in deps.items() if h in d}
    hit, grew = set(units), True
    while grew:
        grew = False
        for out, ins in links:
            if out not in hit and ins & hit:
                hit.add(out)
                grew = True
    return len(units), len(hit) - len(units)

def table(title, names):
    print(f"{title:36} {'units':>6} {'links':>6}")
    for h in names:
        units, relinks = cost(h)
        print(f"{h:36} {units:>6} {relinks:>6}")

print(f"{len(deps)} units in {build}/")
if headers:
    table("header", headers)
if top:
    # Every header of the tree a unit reads: the ones whose touch recompiles the most.
    counts = {}
    for d in deps.values():
        for h in d:
            if not h.startswith("..") and not h.startswith(build + "/") and h.endswith((".h", ".hpp")):
                counts[h] = counts.get(h, 0) + 1
    costliest = sorted(counts, key=lambda h: (-counts[h], h))[:top]
    table(f"the {top} costliest headers", costliest)
    tables = sorted(h for h in counts if h.startswith("model/") and h.endswith(".h"))
    table("the model layer's tables", tables)
    # The families on Host are what every unit that reads host/host.h reads; any other is a
    # subsystem's, reached only through its own header.
    readers = [d for d in deps.values() if "host/host.h" in d]
    on_host = set.intersection(*readers) if readers else set()
    families = sorted(h for h in counts if re.fullmatch(r"host/ops_\w+\.h", h))
    table("the host's families on Host", [h for h in families if h in on_host])
    subsystems = [h for h in families if h not in on_host]
    table("the subsystems' host families", subsystems)
    if subsystems:
        worst = max(subsystems, key=lambda h: cost(h)[0])
        reach = cost(worst)[0]
        print(f"largest reach of a subsystem's host family: {worst}, {reach} units "
              f"(at most {ops_limit})")
        if reach > ops_limit:
            print(f"error: {worst} recompiles {reach} units: a header read by many units "
                  f"includes it", file=sys.stderr)
            sys.exit(1)
EOF
