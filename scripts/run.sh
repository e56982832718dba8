#!/usr/bin/env bash
# Builds the client and runs it in the headless host against the local test server.
# Every run keeps its data in build/qmclient-data (the saved accounts, and the test server's
# accounts and characters, so that a second run signs in) and its pictures in build/road;
# further arguments go to the program and may override these. Without --script it plays the
# default session; --help names its steps files, and README.md the side sessions.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build-jobs.sh
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target qmclient -j "$(build_jobs)"
exec ./build/qmclient --data build/qmclient-data --png-dir build/road "$@"
