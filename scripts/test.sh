#!/usr/bin/env bash
# Builds everything and runs every test. BUILD_DIR and CMAKE_ARGS may be set.
set -euo pipefail
cd "$(dirname "$0")/.."
# Compiler jobs bounded by the memory free now (a unit needs about 600 MB) and the cores.
build_jobs() {
  local avail_kb cores n
  avail_kb=$(awk '/MemAvailable/ {print $2}' /proc/meminfo 2>/dev/null || echo 0)
  cores=$(nproc 2>/dev/null || echo 1)
  n=$(( avail_kb / (600 * 1024) ))
  [ "$n" -gt "$cores" ] && n=$cores
  [ "$n" -lt 1 ] && n=1
  echo "$n"
}
bash scripts/deps.sh --tests
dir=${BUILD_DIR:-build}
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} ${CMAKE_ARGS:-}
cmake --build "$dir" -j "$(build_jobs)"
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)" --timeout 180
