# Run as a script (cmake -P): lists the tests of one GoogleTest program and
# writes a CTest file with one entry per test suite, run as one process with
# --gtest_filter=<suite>.*. A process start of a sanitizer test program
# (loader relocations, the leak check at its end) cost more than most of its
# tests, so one start per suite instead of per test. ARGS_FILE sets:
#   TEST_EXECUTABLE  the program
#   CTEST_FILE       the file to write
#   WORKING_DIR      each entry's working folder
#   TIMEOUT          seconds per test; an entry gets this times its test count,
#                    at most ZP_SUITE_TIMEOUT_CAP
#   LABELS           the program's CTest labels (a list)
#   LIST_TIMEOUT     seconds the listing may take
#   EACH_CASE        ON: one entry per test instead, or the suites for which
#                    that holds (a list)
#   PROCESSORS       the processes one entry runs at once (empty: one)
#   MEMORY_GB        the gigabytes of memory they hold (empty: not counted)
cmake_minimum_required(VERSION 3.25)
include(${ARGS_FILE})

set(ZP_SUITE_TIMEOUT_CAP 1500)

execute_process(
  COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
  WORKING_DIRECTORY "${WORKING_DIR}"
  TIMEOUT ${LIST_TIMEOUT}
  OUTPUT_VARIABLE _output
  RESULT_VARIABLE _result)
if(NOT _result EQUAL 0)
  message(FATAL_ERROR "Listing the tests of ${TEST_EXECUTABLE} failed (${_result}):\n${_output}")
endif()

# Suite lines start at the line's start ("Suite." or "Prefix/Suite/0.  # TypeParam = T"),
# test lines are indented; only the names before any comment matter here.
string(REPLACE ";" "" _output "${_output}")
string(REPLACE "\n" ";" _lines "${_output}")
set(_suites)
foreach(_line ${_lines})
  if(_line MATCHES "^([A-Za-z0-9_/]+)\\.( .*)?$")
    set(_suite ${CMAKE_MATCH_1})
    list(APPEND _suites ${_suite})
    set(_run_${_suite} 0)
    set(_cases_${_suite})
  elseif(_line MATCHES "^  ([A-Za-z0-9_/]+)" AND DEFINED _suite)
    set(_case ${CMAKE_MATCH_1})
    if(NOT _case MATCHES "^DISABLED_" AND NOT _suite MATCHES "(^|/)DISABLED_")
      math(EXPR _run_${_suite} "${_run_${_suite}} + 1")
      list(APPEND _cases_${_suite} ${_case})
    endif()
  endif()
endforeach()

# Two programs of one folder may hold suites of the same name (one source built
# two ways): the entry is named "<program>:<suite>", unique, and -R <program>
# selects a program's tests.
get_filename_component(_program "${TEST_EXECUTABLE}" NAME)
set(_script "")
# One entry: NAME runs the tests FILTER selects, COUNT of them.
function(zp_add_entry name filter count)
  math(EXPR _timeout "${TIMEOUT} * ${count}")
  if(_timeout GREATER ZP_SUITE_TIMEOUT_CAP)
    set(_timeout ${ZP_SUITE_TIMEOUT_CAP})
  endif()
  if(_timeout LESS TIMEOUT)
    set(_timeout ${TIMEOUT})
  endif()
  string(APPEND _script
    "add_test([==[${name}]==] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${filter}]==])\n"
    "set_tests_properties([==[${name}]==] PROPERTIES"
    " WORKING_DIRECTORY [==[${WORKING_DIR}]==]"
    # Printed by tests/test_main.cc when the process ran tests and skipped them all.
    " SKIP_REGULAR_EXPRESSION [==[zp-test: every test skipped]==]"
    " TIMEOUT ${_timeout}")
  if(LABELS)
    string(APPEND _script " LABELS [==[${LABELS}]==]")
  endif()
  if(count EQUAL 0)
    string(APPEND _script " DISABLED TRUE")
  endif()
  if(PROCESSORS)
    string(APPEND _script " PROCESSORS ${PROCESSORS}")
  endif()
  if(MEMORY_GB)
    string(APPEND _script " RESOURCE_GROUPS memory_gb:${MEMORY_GB}")
  endif()
  string(APPEND _script ")\n")
  set(_script "${_script}" PARENT_SCOPE)
endfunction()
foreach(_suite ${_suites})
  if(_run_${_suite} GREATER 0 AND (EACH_CASE MATCHES "^(ON|TRUE|YES|1)$" OR _suite IN_LIST EACH_CASE))
    foreach(_case ${_cases_${_suite}})
      zp_add_entry("${_program}:${_suite}.${_case}" "${_suite}.${_case}" 1)
    endforeach()
  else()
    zp_add_entry("${_program}:${_suite}" "${_suite}.*" ${_run_${_suite}})
  endif()
endforeach()
file(WRITE "${CTEST_FILE}" "${_script}")
