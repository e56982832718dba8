#!/usr/bin/env bash
# Builds the client and runs it in the headless host against the local test server.
# Every run keeps its data in build/qmclient-data (the saved accounts, and the test server's
# accounts and characters, so that a second run signs in) and its pictures in build/road;
# further arguments go to the program and may override these (see --help). Without --script
# it plays the default session: app/road.steps, app/scene.steps, app/npc.steps,
# app/character.steps, app/bag.steps, app/mainscreen.steps, app/battle.steps, app/skills.steps,
# app/destiny.steps, app/mounts.steps, app/quests.steps, app/reward.steps, app/partners.steps,
# app/tasks.steps. The shops: --script app/road.steps --script app/shop.steps.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target qmclient
exec ./build/qmclient --data build/qmclient-data --png-dir build/road "$@"
