#!/usr/bin/env bash
# Keeps the layering: every include of a project file (quoted or angle, in every folder, tests
# too) must follow the folder graph of scripts/folder-graph.txt, and that graph must hold no
# cycle. A folder sees itself and what it declares, and what those see in turn.
#   bash scripts/check-includes.sh [--root DIR] [--graph FILE] [--observed]
# --observed prints, instead of checking, which node includes which today (to help edit the
# graph). DIR defaults to the repository; the files are those git knows, tracked or not ignored.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
graph=""
mode=check
while [[ $# -gt 0 ]]; do
  case "$1" in
    --root) root=$(cd "$2" && pwd); shift 2 ;;
    --graph) graph=$2; shift 2 ;;
    --observed) mode=observed; shift ;;
    *) echo "usage: $0 [--root DIR] [--graph FILE] [--observed]" >&2; exit 2 ;;
  esac
done
[[ -n "$graph" ]] || graph="$root/scripts/folder-graph.txt"
cd "$root"
read -r -d '' check_py <<'EOF' || true
import os, re, sys

graph_file, mode = sys.argv[1], sys.argv[2]
files = [f for f in sys.stdin.read().split("\n") if f and os.path.isfile(f)]

# The graph: "node: nodes it includes directly". A node is a folder, one file of a folder
# (`runtime/logic.cpp`), or a folder's tests (`account:test`); "test: ..." lists what every
# folder's tests see beside their own folder's view. Nothing else: no file is excused.
edges, test_common, errors = {}, [], []
with open(graph_file, encoding="utf-8") as f:
    for n, raw in enumerate(f, 1):
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        if ":" not in line.replace(":test", ""):
            errors.append(f"{graph_file}:{n}: no ':' in {line!r}")
            continue
        head, _, rest = line.rpartition(": ") if ": " in line else (line.rstrip(":"), "", "")
        head = head.strip()
        if not re.fullmatch(r"[\w./-]+(:test)?", head):
            errors.append(f"{graph_file}:{n}: {head!r} is no node")
            continue
        if head == "test":
            test_common += rest.split()
        else:
            edges.setdefault(head, set()).update(rest.split())

folders = {n.split(":")[0] for n in edges if "/" not in n}

def is_test(path):
    base = os.path.basename(path)
    return re.search(r"_test(\.|_)", base) is not None

def node_of(path):
    folder = path.split("/", 1)[0]
    if folder not in folders and "/" not in path:
        return None
    if is_test(path):
        return folder + ":test"
    best = folder
    for n in edges:
        if "/" in n and (path == n or path.startswith(n.rstrip("/") + "/")) and len(n) > len(best):
            best = n
    return best

# Tests see their folder's view and what their own line names, with all that sees; beside it
# the nodes of the "test:" line themselves, not what those see (a test of ui/ may use
# testsupport/, which runs a whole logic, and still sees no subsystem).
for fo in sorted(folders):
    edges.setdefault(fo + ":test", set()).add(fo)

for n, outs in edges.items():
    for o in outs | (set(test_common) if n.endswith(":test") else set()):
        if o not in edges:
            errors.append(f"{graph_file}: {n} names {o}, which is no node of the graph")

# No cycle among the declared edges.
state, stack = {}, []
def visit(n):
    state[n] = 1
    stack.append(n)
    for o in sorted(edges.get(n, ())):
        if o == n:
            continue
        if state.get(o) == 1:
            cyc = stack[stack.index(o):] + [o]
            errors.append(f"{graph_file}: cycle " + " -> ".join(cyc))
        elif o not in state:
            visit(o)
    stack.pop()
    state[n] = 2
for n in sorted(edges):
    if n not in state:
        visit(n)

closure = {}
def sees(n):
    if n not in closure:
        closure[n] = {n}
        for o in edges.get(n, ()):
            closure[n] |= sees(o)
        if n.endswith(":test"):
            closure[n] |= set(test_common)
    return closure[n]

top = {f.split("/", 1)[0] for f in files if "/" in f}
inc = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]', re.M)
observed = {}
for path in sorted(files):
    if "/" not in path:
        continue
    folder = path.split("/", 1)[0]
    if folder not in folders:
        errors.append(f"{path}: folder {folder}/ is not in {os.path.basename(graph_file)}")
        continue
    src = node_of(path)
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    for m in inc.finditer(text):
        target = m.group(2)
        tfolder = target.split("/", 1)[0]
        if "/" not in target or tfolder not in top | folders:
            continue  # a system or third-party header
        dst = node_of(target)
        if dst is None or tfolder not in folders:
            errors.append(f"{path}: includes {m.group(1)}{target}, a folder not in the graph")
            continue
        observed.setdefault(src, set()).add(dst)
        if dst in sees(src):
            continue
        close = ">" if m.group(1) == "<" else '"'
        errors.append(f"{path}: includes {m.group(1)}{target}{close}, which {src} must not see")

if mode == "observed":
    for n in sorted(observed):
        print(f"{n}: " + " ".join(sorted(o for o in observed[n] if o != n)))
    sys.exit(0)
for e in errors:
    print(e, file=sys.stderr)
if errors:
    sys.exit(1)
print(f"includes: {len(files)} files follow the folder graph of {len(edges)} nodes, no cycle")
EOF
git ls-files -co --exclude-standard -- '*.h' '*.hpp' '*.cpp' '*.cc' |
  python3 -c "$check_py" "$graph" "$mode"
