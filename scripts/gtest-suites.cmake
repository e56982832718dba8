# Writes the ctest entries of a Google Test program: one entry a test suite, run in one process
# with --gtest_filter=SUITE.* (named so, which is also the filter that runs it by hand). A process
# a test cost as much again as the tests themselves: each start loads the program and its
# libraries. A failing entry's output names the failing test and its message, as gtest prints
# them. The suites named in EACH_TEST (comma-separated) get one entry a test instead: their
# tests each play whole sessions, and in one process they would be the last entry of a parallel
# run to end, minutes after the others on a loaded machine. The suites named in FIRST get a cost
# that makes a parallel run start them before the rest: a long one started last ends the run
# late. Run after each link of the program:
#   cmake -DPROGRAM=path -DOUT=file.cmake -DTIMEOUT=s -DWORKDIR=dir [-DEACH_TEST=a,b]
#         [-DFIRST=c,d] -P gtest-suites.cmake
cmake_policy(SET CMP0057 NEW)  # if(... IN_LIST ...)
execute_process(COMMAND "${PROGRAM}" --gtest_list_tests OUTPUT_VARIABLE listing
                RESULT_VARIABLE rc WORKING_DIRECTORY "${WORKDIR}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${rc}):\n${listing}")
endif()
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
string(REPLACE "," ";" each_test "${EACH_TEST}")
string(REPLACE "," ";" first "${FIRST}")
set(body "")
set(count 0)
set(split OFF)
# One entry: its name is also the filter that runs it by hand.
macro(entry name)
  set(cost 1)
  if(suite IN_LIST first)
    set(cost 100)
  endif()
  string(APPEND body "add_test([=[${name}]=] \"${PROGRAM}\" [=[--gtest_filter=${name}]=])\n"
                     "set_tests_properties([=[${name}]=] PROPERTIES TIMEOUT ${TIMEOUT} COST ${cost} "
                     "WORKING_DIRECTORY \"${WORKDIR}\")\n")
  math(EXPR count "${count} + 1")
endmacro()
foreach(line IN LISTS lines)
  # A suite's line starts in the first column and ends in "." (a typed or parameterized
  # suite's carries a "# ..." comment after it); its tests' lines are indented (a
  # parameterized test's with a "# GetParam() = ..." comment after its name).
  if(line MATCHES "^([^ #]+)\\.( *#.*)?$")
    set(suite "${CMAKE_MATCH_1}")
    if(suite IN_LIST each_test)
      set(split ON)
    else()
      set(split OFF)
      entry("${suite}.*")
    endif()
  elseif(split AND line MATCHES "^  ([^ #]+)")
    entry("${suite}.${CMAKE_MATCH_1}")
  endif()
endforeach()
if(count EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} lists no test suite")
endif()
file(WRITE "${OUT}.new" "${body}")
file(RENAME "${OUT}.new" "${OUT}")
