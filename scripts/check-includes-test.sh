#!/usr/bin/env bash
# The include check itself, on a throwaway copy of the sources: the copy as it is passes, and
# each edit that breaks the layering is refused, naming the file that breaks it.
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
(cd "$src" && git ls-files -co --exclude-standard -- '*.h' '*.cpp' 'scripts/*' |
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
