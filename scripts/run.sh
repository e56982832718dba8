#!/usr/bin/env bash
# Builds the client and runs it in the headless host against the local test server.
# Every run keeps its data in build/qmclient-data (the saved accounts, and the test server's
# accounts and characters, so that a second run signs in) and its pictures in build/road;
# further arguments go to the program and may override these (see --help). Without --script
# it plays the default session: app/road.steps, app/scene.steps, app/npc.steps,
# app/character.steps, app/bag.steps, app/mainscreen.steps, app/skills.steps, app/battle.steps,
# app/destiny.steps, app/mounts.steps, app/quests.steps, app/reward.steps, app/partners.steps,
# app/tasks.steps, app/escort.steps, app/social.steps, app/mail.steps, app/bosses.steps.
# Played after the road (--script app/road.steps --script FILE): the smithy (app/smithy.steps), synthesis
# (app/synthesis.steps), a dungeon run (app/dungeons.steps), the personal city
# (app/city.steps), the shops (app/shop.steps), the garden (app/garden.steps), the tower
# (app/tower.steps).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build-jobs.sh
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target qmclient -j "$(build_jobs)"
exec ./build/qmclient --data build/qmclient-data --png-dir build/road "$@"
