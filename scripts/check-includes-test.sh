#!/usr/bin/env bash
# The include check itself, on a throwaway copy of the sources: the copy as it is passes, and
# each edit that breaks the layering is refused, naming the file that breaks it.
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
(cd "$src" && git ls-files -co --exclude-standard |
  while IFS= read -r f; do [[ -f "$f" ]] && echo "$f"; done | tar -cf - -T -) | tar -xf - -C "$tmp"
git -C "$tmp" init -q

fails=0
check() { bash "$tmp/scripts/check-includes.sh" --root "$tmp" >"$tmp/.out" 2>&1; }
expect_pass() {
  if ! check; then
    echo "FAIL: $1: the check refused it:"; cat "$tmp/.out"; fails=1
  fi
}
expect_refused() {  # what, text the refusal names
  if check; then
    echo "FAIL: $1: the check let it pass"; fails=1
  elif ! grep -q -- "$2" "$tmp/.out"; then
    echo "FAIL: $1: refused without naming $2:"; cat "$tmp/.out"; fails=1
  else
    echo "ok: $1 refused"
  fi
}
add() { mkdir -p "$(dirname "$tmp/$1")"; printf '%s\n' "${@:2}" >"$tmp/$1"; }
drop() { for f in "$@"; do rm -f "$tmp/$f"; done; }

expect_pass "the sources as they are"

add ui/probe.cpp '#include <hud/hud.h>'
expect_refused "an angle include of hud/hud.h in ui/" "ui/probe.cpp: includes <hud/hud.h>"
drop ui/probe.cpp

add runtime/quest_bridge.h '#pragma once' '#include "quests/quests.h"'
add net/probe.cpp '#include "runtime/quest_bridge.h"'
expect_refused "net/ through a new runtime header to quests/" "runtime/quest_bridge.h: includes \"quests/quests.h"
drop runtime/quest_bridge.h net/probe.cpp

add ui/battle_bridge.h '#pragma once' '#include "battle/battle.h"'
add ui/probe.cpp '#include "ui/battle_bridge.h"'
expect_refused "ui/ through a ui header to battle/" "ui/battle_bridge.h: includes \"battle/battle.h"
drop ui/battle_bridge.h ui/probe.cpp

add quests/probe_test.cpp '#include "wire/codec.h"'
add quests/probe.cpp '#include "wire/codec.h"'
expect_refused "quests/ including wire/codec.h" "quests/probe.cpp: includes \"wire/codec.h"
drop quests/probe_test.cpp quests/probe.cpp

add ui/probe_test.cpp '#include "hud/hud.h"'
expect_refused "a ui/ test including hud/" "ui/probe_test.cpp: includes \"hud/hud.h"
drop ui/probe_test.cpp

add newfolder/probe.cpp '#include "runtime/core.h"'
expect_refused "a folder the graph does not declare" "folder newfolder/ is not in"
drop newfolder/probe.cpp

# Each spelling of an include is resolved to the file it names, as the compiler would.
add ui/probe.cpp '#include "ui.h"' '#include "../model/monster_table.h"' '#include <vector>'
expect_pass "a folder's own header by its plain name, a path to a folder it sees, a system header"
drop ui/probe.cpp

add runtime/probe.cpp '#include "logic.h"'
expect_refused "runtime/ naming runtime/logic.h from its own folder" \
  'runtime/probe.cpp: includes "logic.h" (runtime/logic.h), which runtime must not see'
drop runtime/probe.cpp

add ui/probe.cpp '#include "../quests/quests.h"'
expect_refused "a path up and across to quests/" \
  'ui/probe.cpp: includes "../quests/quests.h" (quests/quests.h), which ui must not see'
drop ui/probe.cpp

add ui/probe.cpp '#include "./quests/quests.h"'
expect_refused "a path from ./ to quests/" \
  'ui/probe.cpp: includes "./quests/quests.h" (quests/quests.h), which ui must not see'
drop ui/probe.cpp

add ui/probe.cpp '#include "ui/../quests/quests.h"'
expect_refused "a path through ui/.. to quests/" \
  'ui/probe.cpp: includes "ui/../quests/quests.h" (quests/quests.h), which ui must not see'
drop ui/probe.cpp

add ui/probe.cpp '#include <ui/../hud/hud.h>'
expect_refused "an angle path through ui/.. to hud/" \
  'ui/probe.cpp: includes <ui/../hud/hud.h> (hud/hud.h), which ui must not see'
drop ui/probe.cpp

add shared.h '#pragma once'
add ui/probe.cpp '#include "shared.h"'
expect_refused "a header at the root" 'ui/probe.cpp: includes "shared.h" (shared.h), a file in no folder'
drop ui/probe.cpp
add probe.cpp '#include "runtime/core.h"'
expect_refused "a source file at the root" "probe.cpp: a source file in no folder of the graph"
drop shared.h probe.cpp

add quests/probe.inc '#include "city/city.h"'
expect_refused "a .inc file's own include" 'quests/probe.inc: includes "city/city.h", which quests must not see'
drop quests/probe.inc
add hud/probe.inc 'int probe = 0;'
add ui/probe.cpp '#include "hud/probe.inc"'
expect_refused "an include of a .inc file" 'ui/probe.cpp: includes "hud/probe.inc", which ui must not see'
drop ui/probe.cpp
add hud/probe.txt '#include "battle/battle.h"'
add hud/probe_user.cpp '#include "../hud/probe.txt"'
expect_refused "a file of any ending, reached by an include" \
  'hud/probe.txt: includes "battle/battle.h", which hud must not see'
drop hud/probe.inc hud/probe.txt hud/probe_user.cpp

add ui/probe.cpp '#define PROBE_HEADER "hud/hud.h"' '#include PROBE_HEADER'
expect_refused "an include through a macro" \
  "ui/probe.cpp: includes PROBE_HEADER through a macro or no name, which the check cannot resolve"
drop ui/probe.cpp

add ui/probe.cpp '#include "quests/no_such_header.h"'
expect_refused "an include of no file" 'ui/probe.cpp: includes "quests/no_such_header.h", which resolves to no file'
drop ui/probe.cpp
add ui/probe.cpp '#include <quests/no_such_header.h>'
expect_refused "an angle include of no file of a folder" \
  'ui/probe.cpp: includes <quests/no_such_header.h>, which resolves to no file'
drop ui/probe.cpp

cp "$tmp/scripts/folder-graph.txt" "$tmp/.graph"
echo "account: quests" >>"$tmp/scripts/folder-graph.txt"
expect_refused "a graph with a cycle" "cycle account -> "
cp "$tmp/.graph" "$tmp/scripts/folder-graph.txt"

add growth/probe.cpp '#include "city/city.h"'
echo "allow growth/probe.cpp: city" >>"$tmp/scripts/folder-graph.txt"
expect_refused "a graph line excusing one file's include" "'allow growth/probe.cpp' is no node"
cp "$tmp/.graph" "$tmp/scripts/folder-graph.txt"
drop growth/probe.cpp

expect_pass "the sources after every edit is undone"
exit $fails
