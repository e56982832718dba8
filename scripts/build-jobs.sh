# Sourced by the scripts that build: build_jobs prints how many compiler jobs fit the memory
# free now and the cores.
#
# What the build takes, measured as GNU time's maximum resident size: the largest unit,
# app/content_check_test.cpp, 1.01 GB with g++ 12 at RelWithDebInfo (0.58 GB with clang 14
# under the sanitizers); the link of qm_tests 2.1 GB. Any job may be as large as the largest
# unit while that link runs beside them, so jobs = (free - link) / unit + 1. Measure again when
# a unit grows: `ninja -t commands qm_tests` gives a unit's command to run under
# `/usr/bin/time -f %M`.
QM_UNIT_KB=$((1100 * 1024))
QM_LINK_KB=$((2200 * 1024))
build_jobs() {
  local avail_kb cores n
  avail_kb=$(awk '/MemAvailable/ {print $2}' /proc/meminfo 2>/dev/null || echo 0)
  cores=$(nproc 2>/dev/null || echo 1)
  n=$(((avail_kb - QM_LINK_KB) / QM_UNIT_KB + 1))
  [ "$n" -gt "$cores" ] && n=$cores
  [ "$n" -lt 1 ] && n=1
  echo "$n"
}
