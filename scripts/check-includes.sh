#!/usr/bin/env bash
# Keeps the layering: every include of a project file (in every folder, tests too, from a source
# of any ending and from whatever an include reaches) must follow the folder graph of
# scripts/folder-graph.txt, and that graph must hold no cycle. A folder sees itself and what it
# declares, and what those see in turn. What a file includes is what the compiler reads: each
# source is run through its preprocessor, which reports every include directive it meets however
# it is spelled and the file each one opens; a header that no source reaches is run through it
# on its own. An include the compiler (g++, whose reports are read) cannot resolve is refused.
#   bash scripts/check-includes.sh [--root DIR] [--graph FILE] [-C BUILD] [-j N] [--observed]
# --observed prints, instead of checking, which node includes which today (to help edit the
# graph). DIR defaults to the repository; the files are those git knows, tracked or not ignored.
# The include folders and definitions are those of BUILD's compile commands (DIR/build when it
# has them), else the repository's root alone; a library header the machine lacks is then taken
# as empty. N (6) preprocessors run at once.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
graph=""
build=""
jobs=6
mode=check
while [[ $# -gt 0 ]]; do
  case "$1" in
    --root) root=$(cd "$2" && pwd); shift 2 ;;
    --graph) graph=$2; shift 2 ;;
    -C) build=$(cd "$2" && pwd); shift 2 ;;
    -j) jobs=$2; shift 2 ;;
    --observed) mode=observed; shift ;;
    *) echo "usage: $0 [--root DIR] [--graph FILE] [-C BUILD] [-j N] [--observed]" >&2; exit 2 ;;
  esac
done
[[ -n "$graph" ]] || graph="$root/scripts/folder-graph.txt"
[[ -n "$build" || ! -f "$root/build/compile_commands.json" ]] || build="$root/build"
cd "$root"
read -r -d '' check_py <<'EOF' || true
import concurrent.futures, functools, json, os, re, shlex, shutil, subprocess, sys, tempfile

graph_file, mode, cxx, build, jobs = sys.argv[1:6]
jobs = max(1, int(jobs))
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

# A graph that does not stand is told alone: what the files include is read against a sound one.
if errors and mode == "check":
    for e in errors:
        print(e, file=sys.stderr)
    sys.exit(1)

closure = {}
def sees(n):
    if n not in closure:
        closure[n] = {n}
        for o in edges.get(n, ()):
            closure[n] |= sees(o)
        if n.endswith(":test"):
            closure[n] |= set(test_common)
    return closure[n]

# What the compiler is given: the tree's include folders and the definitions of the build's
# compile commands (its source root read as this tree's), else the root alone. The system's and
# the libraries' headers are not read: each is taken as empty the first time the compiler asks
# for it (a folder of empty stand-ins searched last), so that a unit costs its own files alone.
root = os.path.realpath(".")
flags = ["-std=c++20", "-nostdinc", "-I" + root]
library_flags = []  # where the build finds the libraries' headers
if build:
    src_root = root
    cache = os.path.join(build, "CMakeCache.txt")
    if os.path.isfile(cache):
        m = re.search(r"^CMAKE_HOME_DIRECTORY:INTERNAL=(.*)$", open(cache).read(), re.M)
        if m:
            src_root = os.path.realpath(m.group(1))
    def here(d):
        d = os.path.realpath(d)
        return root + d[len(src_root):] if d == src_root or d.startswith(src_root + "/") else d
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
        db = json.load(f)
    for e in db:
        args = e["arguments"] if "arguments" in e else shlex.split(e["command"])
        it = iter(args[1:])
        for a in it:
            if a in ("-I", "-iquote", "-D", "-U", "-isystem", "-idirafter", "-include", "-o"):
                a += " " + next(it, "")
            opt, _, val = a.partition(" ")
            if opt == "-isystem" or opt == "-idirafter":
                if [opt, val] != library_flags[-2:]:
                    library_flags += [opt, val]
                continue
            if opt.startswith("-I") or opt == "-iquote":
                d = val if opt == "-iquote" else (val or opt[2:])
                d = here(d if os.path.isabs(d) else os.path.join(e["directory"], d))
                new = ["-iquote", d] if opt == "-iquote" else ["-I" + d]
            elif opt.startswith(("-D", "-U")):
                new = [opt + val if len(opt) == 2 else opt]
            else:
                continue
            if not any(flags[i:i + len(new)] == new for i in range(len(flags))):
                flags += new
stubs = tempfile.mkdtemp(prefix="qm-includes-")
flags += ["-idirafter", stubs]

def search_dirs(flags):
    """The compiler's search folders for a quoted and for an angle include, in its order."""
    out = subprocess.run([cxx, *flags, "-xc++", "-E", "-v", "-"], input="", capture_output=True,
                         text=True).stderr
    quote, angle, cur = [], [], None
    for line in out.split("\n"):
        if line.startswith('#include "..." search starts here'):
            cur = quote
        elif line.startswith("#include <...> search starts here"):
            cur = angle
        elif line.startswith("End of search list"):
            cur = None
        elif cur is not None and line.startswith(" "):
            cur.append(line.strip().split(" (")[0])
    return quote, angle
quote_dirs, angle_dirs = search_dirs(flags)
# Where a header the tree does not hold may be found when the build compiles.
library_dirs = search_dirs(library_flags)[1]

def of_library(name):
    return any(os.path.isfile(os.path.join(d, name)) for d in library_dirs)

protos = {os.path.basename(f)[:-len(".proto")]: f for f in files if f.endswith(".proto")}
top = {f.split("/", 1)[0] for f in files if "/" in f}
build_real = os.path.realpath(build) if build else None

@functools.lru_cache(maxsize=None)
def in_tree(path):
    """The file's path from the root when it is a file of the tree, else None."""
    real = os.path.realpath(path)
    if not os.path.isfile(real):
        return None
    rel = os.path.relpath(real, root)
    if rel.startswith(".."):
        return None
    # What a build dir holds (the headers generated there) is no file of the tree.
    d = os.path.dirname(rel)
    while d:
        if built(d):
            return None
        d = os.path.dirname(d)
    return rel

@functools.lru_cache(maxsize=None)
def built(d):
    return os.path.isfile(os.path.join(d, "CMakeCache.txt"))

def generated(path):
    """The .proto a generated X.pb.h comes from, for a header of the build or a stand-in."""
    real = os.path.realpath(path)
    base = os.path.basename(real)
    if not base.endswith(".pb.h") or base[:-len(".pb.h")] not in protos:
        return None
    if real.startswith(stubs + "/") or (build_real and real.startswith(build_real + "/")):
        return protos[base[:-len(".pb.h")]]
    return None

# The preprocessor's report, read line by line: a line marker `# N "file" 1` opens a file and
# `# N "file" 2` returns to one; `-dI` puts each include directive as the compiler read it
# (whatever its spelling, a macro expanded) where it stands. A directive followed by the opening
# of a file opened that file; one followed by none was skipped (the file was already read, its
# `#pragma once`), and names the file found first along the compiler's search folders.
marker = re.compile(r'^# \d+ "((?:[^"\\]|\\.)*)"((?: \d)*)$')
directive = re.compile(r'^#(include|include_next|import)\s*([<"])(.*)([>"])\s*$')
missing = re.compile(r"^(.*?):\d+:\d+: fatal error: (.*): No such file or directory$")

def unescape(p):
    return re.sub(r"\\(.)", r"\1", p)

def find(includer, kind, name):
    dirs = ([os.path.dirname(includer) or "."] + quote_dirs if kind == '"' else []) + angle_dirs
    for d in dirs:
        cand = os.path.join(d, name)
        if os.path.isfile(cand):
            return cand
    return None

def preprocess(path):
    """(edges, opened, errors): each include a file of the tree makes, as (includer, kind,
    name, path opened or None), and every file of the tree the compiler opened."""
    stubbed = set()
    while True:
        # Only the line markers and the directives are read: the rest of the output stays in
        # the pipe.
        cmd = ["bash", "-c", 'set -o pipefail; "$@" | grep -a "^#"', "-",
               cxx, *flags, "-w", "-x", "c++", "-E", "-dI", path]
        run = subprocess.run(cmd, capture_output=True)
        out = run.stdout.decode("utf-8", "replace")
        err = run.stderr.decode("utf-8", "replace").split("\n")
        stub = None
        problems = []
        for i, line in enumerate(err):
            m = missing.match(line)
            if m:
                includer, name = os.path.normpath(m.group(1)), m.group(2)
                source = err[i + 1] if i + 1 < len(err) else ""
                kind = "<" if f"<{name}>" in source else '"'
                of_tree = in_tree(includer)
                # Refused: a name of a folder of the tree, or a quoted one that is neither a
                # library's nor generated from a .proto of the tree.
                generated_here = name.endswith(".pb.h") and \
                    os.path.basename(name)[:-len(".pb.h")] in protos
                if of_tree and (name.split("/", 1)[0] in top or
                                (kind == '"' and not generated_here and not of_library(name))):
                    close = ">" if kind == "<" else '"'
                    problems.append(f"{of_tree}: includes {kind}{name}{close}, which resolves "
                                    "to no file")
                elif os.path.normpath(os.path.join(stubs, name)).startswith(stubs + "/"):
                    stub = name
                else:  # an absolute path, or one out of the stand-ins' folder
                    close = ">" if kind == "<" else '"'
                    problems.append(f"{of_tree or includer}: includes {kind}{name}{close}, "
                                    "which resolves to no file")
            elif ": error: " in line or ": fatal error: " in line:
                # A library's header (or one generated from it) read over empty stand-ins may
                # stop at its own checks; only what the compiler says of the tree counts.
                at = re.match(r"^(.*?):\d+:\d+: ", line)
                if not at or in_tree(at.group(1)):
                    problems.append(line.strip())
        if stub is not None and not problems:
            if stub in stubbed:  # a stand-in the compiler does not find: say so, never skip
                problems.append(f"{path}: the compiler reads no stand-in for {stub}")
                break
            stubbed.add(stub)
            target = os.path.join(stubs, stub)
            os.makedirs(os.path.dirname(target), exist_ok=True)
            open(target, "a").close()
            continue
        break
    edges, opened, cur, pending = [], set(), None, None
    def settle(opened_path):
        nonlocal pending
        if pending:
            includer, kind, name = pending
            edges.append((includer, kind, name, opened_path or find(includer, kind, name)))
            pending = None
    for line in out.split("\n"):
        if not line.startswith("#"):
            continue
        m = marker.match(line)
        if m:
            p, fl = unescape(m.group(1)), m.group(2).split()
            if "1" in fl:
                settle(p)
            elif "2" in fl:
                settle(None)
            cur = p
            t = in_tree(p) if not p.startswith("<") else None
            if t:
                opened.add(t)
            continue
        m = directive.match(line)
        if m and cur and not cur.startswith("<"):
            settle(None)
            if in_tree(cur):
                pending = (cur, m.group(2), m.group(3))
    settle(None)
    return edges, opened, problems

sources = re.compile(r"\.(h|hh|hpp|hxx|c|cc|cpp|cxx|inc|inl|ipp|tcc|tpp|def)(\.in)?$")
units = re.compile(r"\.(c|cc|cpp|cxx)(\.in)?$")
candidates = sorted(f for f in files if sources.search(f))
observed, checked, reached = {}, set(), set()

def check_edge(includer, kind, name, found):
    path = in_tree(includer)
    close = ">" if kind == "<" else '"'
    spelled = f"{kind}{name}{close}"
    if found is None:
        errors.append(f"{path}: includes {spelled}, which resolves to no file")
        return
    target = in_tree(found) or generated(found)
    if target is None:
        return  # a header of the system or a library
    if "/" not in target:
        errors.append(f"{path}: includes {spelled} ({target}), a file in no folder of the graph")
        return
    if target.split("/", 1)[0] not in folders:
        errors.append(f"{path}: includes {spelled} ({target}), a folder not in the graph")
        return
    src, dst = node_of(path), node_of(target)
    observed.setdefault(src, set()).add(dst)
    if dst in sees(src):
        return
    where = "" if target == name else f" ({target})"
    errors.append(f"{path}: includes {spelled}{where}, which {src} must not see")

def place(path):
    """A file of the tree must lie in a folder of the graph."""
    if "/" not in path:
        errors.append(f"{path}: a source file in no folder of the graph")
        return False
    if path.split("/", 1)[0] not in folders:
        errors.append(f"{path}: folder {path.split('/', 1)[0]}/ is not in "
                      f"{os.path.basename(graph_file)}")
        return False
    return True

def run_all(paths):
    paths = [p for p in paths if place(p)]
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        for includes, opened, problems in pool.map(preprocess, paths):
            errors.extend(problems)
            reached.update(opened)
            for e in includes:
                key = (in_tree(e[0]), e[1], e[2], e[3] and os.path.realpath(e[3]))
                if key not in checked:
                    checked.add(key)
                    check_edge(*e)

try:
    # Every unit first; then each header (or file of another ending) no unit reached, alone.
    run_all([f for f in candidates if units.search(f)])
    alone = [f for f in candidates if f not in reached and not units.search(f)]
    run_all(alone)
finally:
    shutil.rmtree(stubs, ignore_errors=True)
for f in sorted(reached - set(candidates)):
    place(f)
errors = sorted(set(errors), key=errors.index)

if mode == "observed":
    for n in sorted(observed):
        print(f"{n}: " + " ".join(sorted(o for o in observed[n] if o != n)))
    sys.exit(0)
for e in errors:
    print(e, file=sys.stderr)
if errors:
    sys.exit(1)
n_units = sum(1 for f in candidates if units.search(f))
print(f"includes: {len(reached | set(candidates))} files follow the folder graph of {len(edges)} "
      f"nodes, no cycle (as the compiler reads them: {n_units} sources, {len(alone)} headers "
      "alone)")
EOF
git ls-files -co --exclude-standard |
  python3 -c "$check_py" "$graph" "$mode" g++ "$build" "$jobs"
