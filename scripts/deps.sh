#!/usr/bin/env bash
# Installs the Debian packages the build needs, when they are missing (valgrind for the
# benchmarks' callgrind header); with --tests also what the tests alone need (the browser
# tests' chromium, its driver and selenium). Any other words name more packages a caller needs
# beside the build's (fuzz/run.sh: its clang).
set -euo pipefail
pkgs=(cmake ninja-build g++ pkg-config clang-format googletest libgtest-dev libbenchmark-dev
      libprotobuf-dev protobuf-compiler libsqlite3-dev libssl-dev libcurl4-openssl-dev
      libcpp-httplib-dev libcairo2-dev fonts-noto-cjk valgrind)
for a in "$@"; do
  if [ "$a" = "--tests" ]; then
    pkgs+=(python3 chromium chromium-driver python3-selenium)
  else
    pkgs+=("$a")
  fi
done
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
