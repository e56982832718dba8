#!/usr/bin/env bash
# Keeps the drawing of the folder graph in ARCHITECTURE.md true to scripts/folder-graph.txt:
# every node of the graph (but the tests' lines) is drawn, and what each node sees (what it
# names and all that sees in turn) is the same in the drawing as in the graph. The drawing may
# leave out an arrow to what a node sees anyway. In the drawing, "a, b ─► c ─► d" are arrows
# from a and b to c and from c to d; chains on one line stand three spaces apart or more.
#   bash scripts/check-folder-diagram.sh [ARCHITECTURE.md] [folder-graph.txt]
#   bash scripts/check-folder-diagram.sh --self-test    also refuses a graph the drawing lacks
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
read -r -d '' check_py <<'EOF' || true
import re, sys

arch, graph = sys.argv[1:3]


def seen_from(edges, nodes):
    out = {}
    for n in nodes:
        seen, todo = set(), list(edges.get(n, ()))
        while todo:
            m = todo.pop()
            if m not in seen:
                seen.add(m)
                todo.extend(edges.get(m, ()))
        out[n] = seen
    return out


declared, declared_nodes = {}, set()
for line in open(graph, encoding="utf-8"):
    line = line.split("#", 1)[0].strip()
    if not line:
        continue
    m = re.match(r"^(\S+):(?:\s+(.*))?$", line)
    if not m:
        sys.exit(f"{graph}: cannot read the line: {line}")
    node, names = m.group(1), (m.group(2) or "").split()
    if node == "test" or node.endswith(":test"):
        continue
    declared.setdefault(node, set()).update(names)
    declared_nodes |= {node, *names}

text = open(arch, encoding="utf-8").read()
m = re.search(r"Arrows point at what a node includes.*?```\n(.*?)```", text, re.S)
if not m:
    sys.exit(f"{arch}: no drawing of the folder graph found")
drawn, drawn_nodes = {}, set()
for line in m.group(1).splitlines():
    for chain in re.split(r"\s{3,}", line.strip()):
        if not chain:
            continue
        parts = [[n.strip() for n in p.split(",") if n.strip()] for p in chain.split("─►")]
        for p in parts:
            drawn_nodes |= set(p)
        for left, right in zip(parts, parts[1:]):
            for n in left:
                drawn.setdefault(n, set()).update(right)

want, got = seen_from(declared, declared_nodes), seen_from(drawn, drawn_nodes)
wrong = []
for n in sorted(declared_nodes | drawn_nodes):
    if n not in drawn_nodes:
        wrong.append(f"{n} is not drawn")
    elif n not in declared_nodes:
        wrong.append(f"{n} is drawn, and the graph declares no such node")
    else:
        wrong += [f"{n} sees {x}, which the drawing does not show" for x in sorted(want[n] - got[n])]
        wrong += [f"the drawing shows {n} seeing {x}, which it does not" for x in sorted(got[n] - want[n])]
for w in wrong:
    print(f"{arch}: {w}")
if wrong:
    sys.exit(1)
print(f"diagram: {len(declared_nodes)} nodes drawn as the folder graph declares them")
EOF

if [[ "${1:-}" == "--self-test" ]]; then
  python3 -c "$check_py" "$root/ARCHITECTURE.md" "$root/scripts/folder-graph.txt"
  planted=$(mktemp)
  trap 'rm -f "$planted"' EXIT
  { cat "$root/scripts/folder-graph.txt"; echo "host: wire"; } > "$planted"
  if python3 -c "$check_py" "$root/ARCHITECTURE.md" "$planted" > /dev/null; then
    echo "FAIL: a graph where host sees wire passed against the drawing" >&2
    exit 1
  fi
  echo "ok: a graph the drawing does not show refused"
  exit 0
fi
python3 -c "$check_py" "${1:-$root/ARCHITECTURE.md}" "${2:-$root/scripts/folder-graph.txt}"
