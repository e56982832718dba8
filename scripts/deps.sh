#!/usr/bin/env bash
# Installs the Debian packages the build needs, when they are missing; with --tests also what
# the tests alone need (the browser test's chromium, its driver and selenium).
set -euo pipefail
pkgs=(cmake ninja-build g++ pkg-config clang-format googletest libgtest-dev libbenchmark-dev
      libprotobuf-dev protobuf-compiler libsqlite3-dev libssl-dev libcurl4-openssl-dev libcpp-httplib-dev libcairo2-dev fonts-noto-cjk)
if [ "${1:-}" = "--tests" ]; then
  pkgs+=(python3 chromium chromium-driver python3-selenium)
fi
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
