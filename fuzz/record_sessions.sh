#!/usr/bin/env bash
# Records what the client receives in every shipped session into fuzz/sessions/game/ (the
# default session as default.bin, each steps file played after the road as its own NAME.bin)
# and writes the seed corpus anew (fuzz/make_seeds.py). Run it whenever the sessions change:
# FuzzSeeds.EveryIdTodaysSessionsReceiveIsInTheirRecordedSeed fails until then.
#
#   bash fuzz/record_sessions.sh            with ./build/qmclient
#   QMCLIENT=path/to/qmclient bash fuzz/record_sessions.sh
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${QMCLIENT:-build/qmclient}
out=fuzz/sessions/game
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
[ -x "$bin" ] || { echo "record_sessions: no $bin (build it first)" >&2; exit 1; }

# The steps files of the default session, as the program names them.
default=$("$bin" --help | sed -n '/default session (/,/:/p' | grep -o 'app/[a-z_]*\.steps' |
  sed 's|app/||' | tr '\n' ' ')
[ -n "$default" ] || { echo "record_sessions: $bin names no default session" >&2; exit 1; }
record() {  # NAME STEPS...
  local name=$1
  shift
  local args=()
  for s in "$@"; do args+=(--script "app/$s"); done
  if ! "$bin" "${args[@]}" --data "$tmp/data" --fresh --png-dir "$tmp/png" --frame-ms 2 \
      --record "$tmp/$name.bin" >"$tmp/$name.log" 2>&1; then
    echo "record_sessions: the $name session failed:" >&2
    tail -5 "$tmp/$name.log" >&2
    exit 1
  fi
}
record default
for f in app/*.steps; do
  s=$(basename "$f")
  case " road.steps $default " in *" $s "*) continue ;; esac
  record "${s%.steps}" road.steps "$s"
done
rm -f "$out"/*.bin
cp "$tmp"/*.bin "$out"/
python3 fuzz/make_seeds.py
echo "record_sessions: $(ls "$out" | wc -l) sessions recorded in $out"
