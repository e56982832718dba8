#!/usr/bin/env bash
# The include check itself, on a throwaway copy of the sources: the copy as it is passes, and
# each edit that breaks the layering is refused, naming the file that breaks it, whatever the
# include's spelling.
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
copy() {  # the sources as they are, and nothing else
  find "$tmp" -mindepth 1 -maxdepth 1 ! -name .git -exec rm -rf {} +
  (cd "$src" && git ls-files -co --exclude-standard |
    while IFS= read -r f; do [[ -f "$f" ]] && echo "$f"; done | tar -cf - -T -) | tar -xf - -C "$tmp"
}
copy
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

# Each planted case is a file of its own; they are all in the copy at once, for one run of the
# check (each run preprocesses the whole tree): each refusal must be named, and a case that must
# pass must be named in none.
planted_refused=()  # what, text the refusal names
planted_passing=()  # what, the file no refusal may name
refused() { planted_refused+=("$1" "$2"); }
passing() { planted_passing+=("$1" "$2"); }

add ui/probe_angle.cpp '#include <hud/hud.h>'
refused "an angle include of hud/hud.h in ui/" "ui/probe_angle.cpp: includes <hud/hud.h>"

add runtime/quest_bridge.h '#pragma once' '#include "quests/quests.h"'
add net/probe.cpp '#include "runtime/quest_bridge.h"'
refused "net/ through a new runtime header to quests/" "runtime/quest_bridge.h: includes \"quests/quests.h"

add ui/battle_bridge.h '#pragma once' '#include "battle/battle.h"'
add ui/probe_bridge.cpp '#include "ui/battle_bridge.h"'
refused "ui/ through a ui header to battle/" "ui/battle_bridge.h: includes \"battle/battle.h"

add quests/probe_test.cpp '#include "wire/codec.h"'
add quests/probe.cpp '#include "wire/codec.h"'
refused "quests/ including wire/codec.h" "quests/probe.cpp: includes \"wire/codec.h"
passing "a quests/ test including wire/codec.h" "quests/probe_test.cpp"

add ui/probe_test.cpp '#include "hud/hud.h"'
refused "a ui/ test including hud/" "ui/probe_test.cpp: includes \"hud/hud.h"

# A header the compiler has read already is not opened again: its directive still counts.
add ui/probe_again_test.cpp '#include "testsupport/world.h"' '#include "runtime/logic.h"'
refused "a ui/ test naming runtime/logic.h that its helper read first" \
  'ui/probe_again_test.cpp: includes "runtime/logic.h", which ui:test must not see'

add newfolder/probe.cpp '#include "runtime/core.h"'
refused "a folder the graph does not declare" "folder newfolder/ is not in"

# Each spelling of an include is resolved to the file it names, as the compiler would.
add ui/probe_plain.cpp '#include "ui.h"' '#include "../model/monster_table.h"' '#include <vector>'
passing "a folder's own header by its plain name, a path to a folder it sees, a system header" \
  "ui/probe_plain.cpp"

add runtime/probe.cpp '#include "logic.h"'
refused "runtime/ naming runtime/logic.h from its own folder" \
  'runtime/probe.cpp: includes "logic.h" (runtime/logic.h), which runtime must not see'

add ui/probe_up.cpp '#include "../quests/quests.h"'
refused "a path up and across to quests/" \
  'ui/probe_up.cpp: includes "../quests/quests.h" (quests/quests.h), which ui must not see'

add ui/probe_dot.cpp '#include "./quests/quests.h"'
refused "a path from ./ to quests/" \
  'ui/probe_dot.cpp: includes "./quests/quests.h" (quests/quests.h), which ui must not see'

add ui/probe_through.cpp '#include "ui/../quests/quests.h"'
refused "a path through ui/.. to quests/" \
  'ui/probe_through.cpp: includes "ui/../quests/quests.h" (quests/quests.h), which ui must not see'

add ui/probe_angle_through.cpp '#include <ui/../hud/hud.h>'
refused "an angle path through ui/.. to hud/" \
  'ui/probe_angle_through.cpp: includes <ui/../hud/hud.h> (hud/hud.h), which ui must not see'

# Spellings the compiler reads as an include, each naming hud/ from ui/.
add ui/probe_digraph.cpp '%:include "hud/hud.h"'
refused "a digraph %:include" 'ui/probe_digraph.cpp: includes "hud/hud.h", which ui must not see'
add ui/probe_comment.cpp '#/**/include "hud/hud.h"'
refused "a comment between # and include" \
  'ui/probe_comment.cpp: includes "hud/hud.h", which ui must not see'
add ui/probe_splice.cpp '#inc\' 'lude "hud/hud.h"'
refused "a line splice inside include" \
  'ui/probe_splice.cpp: includes "hud/hud.h", which ui must not see'
add ui/probe_import.cpp '#import "hud/hud.h"'
refused "#import" 'ui/probe_import.cpp: includes "hud/hud.h", which ui must not see'
add ui/probe_lead.cpp '/* a note */ #include "hud/hud.h"'
refused "a comment before #include" 'ui/probe_lead.cpp: includes "hud/hud.h", which ui must not see'

add shared.h '#pragma once'
add ui/probe_root.cpp '#include "shared.h"'
refused "a header at the root" 'ui/probe_root.cpp: includes "shared.h" (shared.h), a file in no folder'
add probe.cpp '#include "runtime/core.h"'
refused "a source file at the root" "probe.cpp: a source file in no folder of the graph"

add quests/probe.inc '#include "city/city.h"'
refused "a .inc file's own include" 'quests/probe.inc: includes "city/city.h", which quests must not see'
add ui/lonely.h '#pragma once' '#include "quests/quests.h"'
refused "a header no source includes" 'ui/lonely.h: includes "quests/quests.h", which ui must not see'
add hud/probe.inc 'int probe = 0;'
add ui/probe_inc.cpp '#include "hud/probe.inc"'
refused "an include of a .inc file" 'ui/probe_inc.cpp: includes "hud/probe.inc", which ui must not see'
add hud/probe.txt '#include "battle/battle.h"'
add hud/probe_user.cpp '#include "../hud/probe.txt"'
refused "a file of any ending, reached by an include" \
  'hud/probe.txt: includes "battle/battle.h", which hud must not see'

add ui/probe_macro.cpp '#define PROBE_HEADER "hud/hud.h"' '#include PROBE_HEADER'
refused "an include through a macro" 'ui/probe_macro.cpp: includes "hud/hud.h", which ui must not see'
add ui/probe_no_name.cpp '#include NO_SUCH_HEADER_MACRO'
refused "an include of no name" 'ui/probe_no_name.cpp:1:10: error: #include expects'

add ui/probe_missing.cpp '#include "quests/no_such_header.h"'
refused "an include of no file" \
  'ui/probe_missing.cpp: includes "quests/no_such_header.h", which resolves to no file'
add ui/probe_missing_angle.cpp '#include <quests/no_such_header.h>'
refused "an angle include of no file of a folder" \
  'ui/probe_missing_angle.cpp: includes <quests/no_such_header.h>, which resolves to no file'

if check; then
  echo "FAIL: the planted cases: the check let them all pass"; fails=1
fi
for ((i = 0; i < ${#planted_refused[@]}; i += 2)); do
  if grep -qF -- "${planted_refused[i + 1]}" "$tmp/.out"; then
    echo "ok: ${planted_refused[i]} refused"
  else
    echo "FAIL: ${planted_refused[i]}: no refusal names ${planted_refused[i + 1]}"; fails=1
  fi
done
for ((i = 0; i < ${#planted_passing[@]}; i += 2)); do
  if grep -q -- "^${planted_passing[i + 1]}:" "$tmp/.out"; then
    echo "FAIL: ${planted_passing[i]}: refused:"; grep -- "^${planted_passing[i + 1]}:" "$tmp/.out"
    fails=1
  else
    echo "ok: ${planted_passing[i]} passes"
  fi
done
[[ $fails -eq 0 ]] || { echo "the check said:"; cat "$tmp/.out"; }
copy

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
