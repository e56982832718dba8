#!/usr/bin/env bash
# Builds the client and runs it in the headless host against the local test server.
# Extra arguments go to the program (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target qmclient
exec ./build/qmclient "$@"
