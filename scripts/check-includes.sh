#!/usr/bin/env bash
# Keeps the layering: every include of a project file (quoted or angle, in every folder, tests
# too, from a source of any ending and from whatever an include reaches) must follow the folder
# graph of scripts/folder-graph.txt, and that graph must hold no cycle. A folder sees itself
# and what it declares, and what those see in turn. Each include is resolved to the file it
# names, as the compiler would; one that cannot be resolved is refused.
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

# Every include is resolved to the file it names, as the compiler does: a quoted one from the
# including file's own folder first, then from the include folders (the repository's root, as
# CMakeLists.txt gives it, then the compiler's own), an angle one from the include folders
# alone; the folder of the file found is what is checked, whatever the spelling ("logic.h",
# "../quests/quests.h", "ui/../quests/quests.h"). A quoted include found nowhere, an angle one
# that names a folder of the tree and is found nowhere in it, and an include through a macro
# cannot be checked and are refused. The headers protoc generates into the build (X.pb.h) are
# their X.proto's.
sources = re.compile(r"\.(h|hh|hpp|hxx|c|cc|cpp|cxx|inc|inl|ipp|tcc|tpp|def)(\.in)?$")
inc = re.compile(r'^[ \t]*#[ \t]*include(?:_next)?[ \t]*(?:([<"])([^">\n]+)[">].*|([^\s<"].*))?$', re.M)
protos = {os.path.basename(f)[:-len(".proto")]: f for f in files if f.endswith(".proto")}
system_dirs = sys.argv[3].split("\n") if len(sys.argv) > 3 else []
system_dirs = [d for d in system_dirs if d and os.path.isdir(d)]
root = os.path.realpath(".")

def in_tree(path):
    """The file's path from the root when it is a file of the tree, else None."""
    real = os.path.realpath(path)
    if not os.path.isfile(real):
        return None
    rel = os.path.relpath(real, root)
    return None if rel.startswith("..") else rel

resolved = {}
def resolve(including, kind, target):
    key = (os.path.dirname(including) if kind == '"' else "", kind, target)
    if key not in resolved:
        resolved[key] = find(key[0] or ".", kind, target)
    return resolved[key]

def find(here, kind, target):
    """(tree path, None) for a file of the tree, (None, 'outside') for a header outside it,
    (None, None) for one found nowhere."""
    dirs = ([here] if kind == '"' else []) + ["."]
    for d in dirs:
        cand = os.path.join(d, target)
        if os.path.isfile(cand):
            rel = in_tree(cand)
            return (rel, None) if rel else (None, "outside")
    for d in system_dirs:
        if os.path.isfile(os.path.join(d, target)):
            return None, "outside"
    if kind == '"' and target.endswith(".pb.h") and target[:-len(".pb.h")] in protos:
        return protos[target[:-len(".pb.h")]], None
    if kind == "<" and target.split("/", 1)[0] not in top:
        return None, "outside"  # a library's header; the compiler says whether it is there
    return None, None

top = {f.split("/", 1)[0] for f in files if "/" in f}
observed = {}
todo = sorted(f for f in files if sources.search(f))
seen = set(todo)
while todo:
    path = todo.pop(0)
    if "/" not in path:
        errors.append(f"{path}: a source file in no folder of the graph")
        continue
    folder = path.split("/", 1)[0]
    if folder not in folders:
        errors.append(f"{path}: folder {folder}/ is not in {os.path.basename(graph_file)}")
        continue
    src = node_of(path)
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    for m in inc.finditer(text):
        if not m.group(1):
            what = (m.group(3) or "").strip()
            errors.append(f"{path}: includes {what or 'nothing'} through a macro or no name, "
                          "which the check cannot resolve")
            continue
        kind, target = m.group(1), m.group(2)
        close = ">" if kind == "<" else '"'
        spelled = f"{kind}{target}{close}"
        found, outside = resolve(path, kind, target)
        if outside:
            continue
        if found is None:
            errors.append(f"{path}: includes {spelled}, which resolves to no file")
            continue
        if found not in seen:
            seen.add(found)
            todo.append(found)  # what it includes is checked too, whatever its ending
        if "/" not in found:
            errors.append(f"{path}: includes {spelled} ({found}), a file in no folder of the graph")
            continue
        if found.split("/", 1)[0] not in folders:
            errors.append(f"{path}: includes {spelled} ({found}), a folder not in the graph")
            continue
        dst = node_of(found)
        observed.setdefault(src, set()).add(dst)
        if dst in sees(src):
            continue
        where = "" if found == target else f" ({found})"
        errors.append(f"{path}: includes {spelled}{where}, which {src} must not see")

if mode == "observed":
    for n in sorted(observed):
        print(f"{n}: " + " ".join(sorted(o for o in observed[n] if o != n)))
    sys.exit(0)
for e in errors:
    print(e, file=sys.stderr)
if errors:
    sys.exit(1)
print(f"includes: {len(seen)} files follow the folder graph of {len(edges)} nodes, no cycle")
EOF
# The compiler's own include folders, where the headers of the system and its libraries are.
system_dirs=$(${CXX:-c++} -xc++ -E -v - </dev/null 2>&1 |
  sed -n '/#include <...> search starts here/,/End of search list/p' | sed -n 's/^ //p' || true)
git ls-files -co --exclude-standard | python3 -c "$check_py" "$graph" "$mode" "$system_dirs"
