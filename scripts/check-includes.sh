#!/usr/bin/env bash
# Fails when a layer includes what lies above it: host/ sees host/ alone; net/ and ui/ see
# host/, the core of runtime/ (never runtime/logic.h) and each other, never a subsystem folder.
# Their tests run a whole logic and are exempt (files named *_test.cpp or *_test_*.h).
set -euo pipefail
cd "$(dirname "$0")/.."

status=0
check() {  # folder, allowed-include pattern (extended regex on the quoted path)
  local dir=$1 allowed=$2 file line path
  while IFS= read -r file; do
    case "$file" in *_test.cpp | *_test_*.h) continue ;; esac
    while IFS= read -r line; do
      path=${line#*\"}
      path=${path%%\"*}
      if [[ "$path" == runtime/logic.h ]] || ! [[ "$path" =~ $allowed ]]; then
        echo "$file: includes \"$path\", which $dir/ must not see" >&2
        status=1
      fi
    done < <(grep -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" || true)
  done < <(git ls-files "$dir/*.cpp" "$dir/*.h")
}

check host '^host/'
check net '^(host|runtime|net|ui)/'
check ui '^(host|runtime|ui)/'

if [[ $status -eq 0 ]]; then echo "includes: host/, net/ and ui/ see no subsystem"; fi
exit $status
