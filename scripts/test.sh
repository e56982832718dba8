#!/usr/bin/env bash
# Builds everything and runs every test. BUILD_DIR and CMAKE_ARGS may be set.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build-jobs.sh
bash scripts/deps.sh --tests
dir=${BUILD_DIR:-build}
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} ${CMAKE_ARGS:-}
cmake --build "$dir" -j "$(build_jobs)"
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)" --timeout 180
