# Writes the ctest entries of a Google Test program: one entry a test suite, run in one process
# with --gtest_filter=SUITE.* (named so, which is also the filter that runs it by hand). A process
# a test cost as much again as the tests themselves: each start loads the program and its
# libraries. A failing entry's output names the failing test and its message, as gtest prints
# them. Run after each link of the program:
#   cmake -DPROGRAM=path -DOUT=file.cmake -DTIMEOUT=s -DWORKDIR=dir -P gtest-suites.cmake
execute_process(COMMAND "${PROGRAM}" --gtest_list_tests OUTPUT_VARIABLE listing
                RESULT_VARIABLE rc WORKING_DIRECTORY "${WORKDIR}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${rc}):\n${listing}")
endif()
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(body "")
set(count 0)
foreach(line IN LISTS lines)
  # A suite's line starts in the first column and ends in "." (a typed or parameterized
  # suite's carries a "# ..." comment after it); its tests' lines are indented.
  if(line MATCHES "^([^ #]+)\\.( *#.*)?$")
    set(suite "${CMAKE_MATCH_1}")
    string(APPEND body "add_test([=[${suite}.*]=] \"${PROGRAM}\" [=[--gtest_filter=${suite}.*]=])\n"
                       "set_tests_properties([=[${suite}.*]=] PROPERTIES TIMEOUT ${TIMEOUT} "
                       "WORKING_DIRECTORY \"${WORKDIR}\")\n")
    math(EXPR count "${count} + 1")
  endif()
endforeach()
if(count EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} lists no test suite")
endif()
file(WRITE "${OUT}.new" "${body}")
file(RENAME "${OUT}.new" "${OUT}")
