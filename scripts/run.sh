#!/usr/bin/env bash
# Builds the client and runs it in the headless host against the local test server.
# Extra arguments go to the program (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target qmclient
# Without arguments: the login road of app/road.steps, then the character, the bag and a
# dungeon battle once in the game; saved accounts kept in build/qmclient-data (so a second run
# finds the account), pictures of every screen in build/road.
if [ $# -eq 0 ]; then
  set -- --script app/road.steps --script app/character.steps --script app/bag.steps \
    --script app/battle.steps --data build/qmclient-data --png-dir build/road
fi
exec ./build/qmclient "$@"
