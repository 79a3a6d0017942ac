# Run as a script (cmake -P): lists the tests of one GoogleTest program and
# writes a CTest file of its entries. A process start of a sanitizer test
# program (loader relocations, the leak check at its end) costs more than most
# of its tests, so the suites that share their labels run as one entry, one
# process with --gtest_filter=<suite>.*:<suite>.*..., named <program> or, where
# the program's suites carry more than one set of labels, <program>:<labels>
# (those without labels <program>).
# A suite whose part runs processes of its own (PROCESSORS, MEMORY_GB: the
# desktop and two-client tests) is an entry of its own, <program>:<suite>, and
# so is a suite of P_EACH_SUITE and every suite with EACH_SUITE_ALL. A program holds the files of one or
# more parts (zp_test); a suite takes the labels, timeout and properties of
# the parts whose files define its tests. ARGS_FILE sets:
#   TEST_EXECUTABLE  the program
#   CTEST_FILE       the file to write
#   WORKING_DIR      each entry's working folder
#   SOURCE_DIR       the root the parts' source paths start with
#   LIST_TIMEOUT     seconds the listing may take
#   EACH_CASE_ALL    ON: one entry per test for every suite
#   EACH_SUITE_ALL   ON: one entry per suite at least
#   PARTS            the parts; for each part P:
#   P_SOURCES        its files (absolute paths)
#   P_LABELS         its CTest labels (a list)
#   P_TIMEOUT        seconds per test; an entry gets this times its test count,
#                    at most ZP_SUITE_TIMEOUT_CAP
#   P_EACH_CASE      ON: one entry per test instead, or the suites for which
#                    that holds (a list)
#   P_EACH_SUITE     ON: one entry per suite, or the suites for which that
#                    holds (a list)
#   P_PROCESSORS     the processes one entry runs at once (empty: one)
#   P_MEMORY_GB      the gigabytes of memory they hold (empty: not counted)
#   P_COST           seconds one test takes, about (empty: ZP_TEST_COST_MS);
#                    an entry's COST is this times its test count, so that a ctest
#                    without the times of an earlier run starts the long
#                    entries first instead of in the order they are declared
#   PROGRAMS         (optional) the programs whose parts one executable
#                    holds (zp_test_share): the entries of each are named after
#                    it and run in its folder as they would in a program of its
#                    own; for each program G:
#   PROGRAM_G_PARTS  its parts
#   PROGRAM_G_DIR    its entries' working folder
#   PROGRAM_G_FILE   the CTest file of its entries
#   PROGRAM_G_ENVIRONMENT  the environment of its entries (NAME=VALUE list)
#                    Without PROGRAMS the executable is the one program, its
#                    entries in CTEST_FILE, run in WORKING_DIR.
cmake_minimum_required(VERSION 3.25)
include(${ARGS_FILE})

set(ZP_SUITE_TIMEOUT_CAP 1500)
# What a test of a part without a COST takes, about: most are a test
# program's own work, a quarter of a second under the sanitizers.
set(ZP_TEST_COST_MS 250)

get_filename_component(_program "${TEST_EXECUTABLE}" NAME)
if(DEFINED PROGRAMS)
  set(_programs ${PROGRAMS})
else()
  set(_programs ${_program})
  set(PROGRAM_${_program}_PARTS ${PARTS})
  set(PROGRAM_${_program}_DIR "${WORKING_DIR}")
  set(PROGRAM_${_program}_FILE "${CTEST_FILE}")
endif()
foreach(_own ${_programs})
  foreach(_part ${PROGRAM_${_own}_PARTS})
    set(_program_of_${_part} ${_own})
  endforeach()
endforeach()
# A listing of its own: a build's step and a ctest run may list one program at once.
string(RANDOM LENGTH 12 _tag)
set(_json "${CTEST_FILE}.${_tag}.json")
file(REMOVE "${_json}")
# The listing runs no test, so it skips what a sanitized start and exit pay
# for the tests' sake: the leak check at exit (with the symbolizing of its
# suppressions) and the poisoning of every global's redzone at load, about
# 40 % of a listing. ctest reads this file inside its own process, whose
# environment its tests inherit: the options are put back afterwards.
if(DEFINED ENV{ASAN_OPTIONS})
  set(_asan_options "$ENV{ASAN_OPTIONS}")
  set(ENV{ASAN_OPTIONS} "$ENV{ASAN_OPTIONS}:detect_leaks=0:report_globals=0")
else()
  unset(_asan_options)
  set(ENV{ASAN_OPTIONS} "detect_leaks=0:report_globals=0")
endif()
execute_process(
  COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests "--gtest_output=json:${_json}"
  WORKING_DIRECTORY "${WORKING_DIR}"
  TIMEOUT ${LIST_TIMEOUT}
  OUTPUT_VARIABLE _output
  RESULT_VARIABLE _result)
if(DEFINED _asan_options)
  set(ENV{ASAN_OPTIONS} "${_asan_options}")
else()
  unset(ENV{ASAN_OPTIONS})
endif()
if(NOT _result EQUAL 0 OR NOT EXISTS "${_json}")
  message(FATAL_ERROR "Listing the tests of ${TEST_EXECUTABLE} failed (${_result}):\n${_output}")
endif()
file(READ "${_json}" _list)
file(REMOVE "${_json}")

# The part of each file, by its path from the root.
foreach(_part ${PARTS})
  foreach(_source ${${_part}_SOURCES})
    file(RELATIVE_PATH _rel "${SOURCE_DIR}" "${_source}")
    list(APPEND _parts_of_${_rel} ${_part})
  endforeach()
endforeach()

# Two suites of one name in two parts are one suite here: they share the
# stricter of each setting.
set(_suites)
string(JSON _suite_count LENGTH "${_list}" testsuites)
math(EXPR _suite_last "${_suite_count} - 1")
foreach(_i RANGE ${_suite_last})
  if(_suite_count EQUAL 0)
    break()
  endif()
  string(JSON _suite GET "${_list}" testsuites ${_i} name)
  string(JSON _case_count LENGTH "${_list}" testsuites ${_i} testsuite)
  if(NOT _suite IN_LIST _suites)
    list(APPEND _suites ${_suite})
    set(_run_${_suite} 0)
    set(_cases_${_suite})
    set(_parts_${_suite})
    unset(_programs_${_suite})
  endif()
  if(_case_count EQUAL 0)
    continue()
  endif()
  math(EXPR _case_last "${_case_count} - 1")
  foreach(_j RANGE ${_case_last})
    string(JSON _case GET "${_list}" testsuites ${_i} testsuite ${_j} name)
    string(JSON _file GET "${_list}" testsuites ${_i} testsuite ${_j} file)
    # The compiler cache may have run the compile on relative paths: the file is
    # the longest tail of the path that names a part's file.
    set(_reported "${_file}")
    if(IS_ABSOLUTE "${_file}")
      file(RELATIVE_PATH _file "${SOURCE_DIR}" "${_file}")
    endif()
    while(NOT DEFINED _parts_of_${_file} AND _file MATCHES "^[^/]*/(.+)$")
      set(_file ${CMAKE_MATCH_1})
    endwhile()
    if(NOT DEFINED _parts_of_${_file})
      list(LENGTH PARTS _part_count)
      if(NOT _part_count EQUAL 1)
        message(FATAL_ERROR "${_program}: ${_suite}.${_case} is defined in ${_reported}, "
                            "a file none of its parts names")
      endif()
      set(_parts_of_${_file} ${PARTS})
    endif()
    list(APPEND _parts_${_suite} ${_parts_of_${_file}})
    # Each test runs in the entries of the programs whose parts name its file.
    set(_case_programs)
    foreach(_part ${_parts_of_${_file}})
      list(APPEND _case_programs ${_program_of_${_part}})
    endforeach()
    list(REMOVE_DUPLICATES _case_programs)
    list(SORT _case_programs)
    string(JOIN "," _case_programs ${_case_programs})
    if(NOT DEFINED _programs_${_suite})
      set(_programs_${_suite} "${_case_programs}")
      set(_programs_file_${_suite} "${_reported}")
    elseif(NOT _programs_${_suite} STREQUAL _case_programs)
      # An entry runs whole suites: one of two programs' tests would run in the other's too.
      message(FATAL_ERROR "${_program}: the suite ${_suite} is defined in ${_reported} and in "
                          "${_programs_file_${_suite}}, files of the programs ${_case_programs} "
                          "and ${_programs_${_suite}} that share this executable: rename one")
    endif()
    if(NOT _case MATCHES "^DISABLED_" AND NOT _suite MATCHES "(^|/)DISABLED_")
      math(EXPR _run_${_suite} "${_run_${_suite}} + 1")
      list(APPEND _cases_${_suite} ${_case})
    endif()
  endforeach()
endforeach()

# One entry: NAME runs the tests FILTER selects, COUNT of them, with the
# settings of the parts PARTS.
function(zp_add_entry name filter count parts)
  set(_timeout 0)
  set(_labels)
  set(_processors)
  set(_memory)
  set(_cost_ms 0)
  foreach(_part ${parts})
    set(_part_cost_ms ${ZP_TEST_COST_MS})
    if(${_part}_COST)
      math(EXPR _part_cost_ms "${${_part}_COST} * 1000")
    endif()
    math(EXPR _part_cost_ms "${_part_cost_ms} * ${count}")
    if(_part_cost_ms GREATER _cost_ms)
      set(_cost_ms ${_part_cost_ms})
    endif()
    math(EXPR _part_timeout "${${_part}_TIMEOUT} * ${count}")
    if(_part_timeout GREATER ZP_SUITE_TIMEOUT_CAP)
      set(_part_timeout ${ZP_SUITE_TIMEOUT_CAP})
    endif()
    if(_part_timeout LESS ${_part}_TIMEOUT)
      set(_part_timeout ${${_part}_TIMEOUT})
    endif()
    if(_part_timeout GREATER _timeout)
      set(_timeout ${_part_timeout})
    endif()
    list(APPEND _labels ${${_part}_LABELS})
    if(${_part}_PROCESSORS AND (NOT _processors OR ${_part}_PROCESSORS GREATER _processors))
      set(_processors ${${_part}_PROCESSORS})
    endif()
    if(${_part}_MEMORY_GB AND (NOT _memory OR ${_part}_MEMORY_GB GREATER _memory))
      set(_memory ${${_part}_MEMORY_GB})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES _labels)
  string(APPEND _script
    "add_test([==[${name}]==] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${filter}]==])\n"
    "set_tests_properties([==[${name}]==] PROPERTIES"
    " WORKING_DIRECTORY [==[${WORKING_DIR}]==]"
    # Printed by tests/test_main.cc when the process ran tests and skipped them all.
    " SKIP_REGULAR_EXPRESSION [==[zp-test: every test skipped]==]"
    " TIMEOUT ${_timeout}")
  if(_labels)
    string(APPEND _script " LABELS [==[${_labels}]==]")
  endif()
  if(PROGRAM_${_own}_ENVIRONMENT)
    string(APPEND _script " ENVIRONMENT [==[${PROGRAM_${_own}_ENVIRONMENT}]==]")
  endif()
  if(count EQUAL 0)
    string(APPEND _script " DISABLED TRUE")
  endif()
  if(_processors)
    string(APPEND _script " PROCESSORS ${_processors}")
  endif()
  if(_memory)
    string(APPEND _script " RESOURCE_GROUPS memory_gb:${_memory}")
  endif()
  if(_cost_ms GREATER 0)
    math(EXPR _seconds "${_cost_ms} / 1000")
    math(EXPR _rest "${_cost_ms} % 1000 + 1000")
    string(SUBSTRING "${_rest}" 1 3 _rest)
    string(APPEND _script " COST ${_seconds}.${_rest}")
  endif()
  string(APPEND _script ")\n")
  set(_script "${_script}" PARENT_SCOPE)
endfunction()
# Each program's entries, in a file of its own.
foreach(_own ${_programs})
  set(_program ${_own})
  set(WORKING_DIR "${PROGRAM_${_own}_DIR}")
  set(_own_parts ${PROGRAM_${_own}_PARTS})
  set(_script "")
  # The suites that share a process, by their set of labels, in the listing's order.
  set(_groups)
  foreach(_suite ${_suites})
    set(_parts ${_parts_${_suite}})
    if(NOT _parts)
      set(_parts ${_own_parts})
    endif()
    list(REMOVE_DUPLICATES _parts)
    # Those of this program.
    set(_mine ${_parts})
    set(_parts)
    foreach(_part ${_mine})
      if(_part IN_LIST _own_parts)
        list(APPEND _parts ${_part})
      endif()
    endforeach()
    if(NOT _parts)
      continue()
    endif()
    set(_each ${EACH_CASE_ALL})
    set(_apart ${EACH_SUITE_ALL})
    set(_labels)
    foreach(_part ${_parts})
      if(${_part}_EACH_CASE MATCHES "^(ON|TRUE|YES|1)$" OR _suite IN_LIST ${_part}_EACH_CASE)
        set(_each ON)
      endif()
      if(${_part}_PROCESSORS OR ${_part}_MEMORY_GB OR
         ${_part}_EACH_SUITE MATCHES "^(ON|TRUE|YES|1)$" OR _suite IN_LIST ${_part}_EACH_SUITE)
        set(_apart ON)
      endif()
      list(APPEND _labels ${${_part}_LABELS})
    endforeach()
    if(_run_${_suite} GREATER 0 AND _each)
      foreach(_case ${_cases_${_suite}})
        zp_add_entry("${_program}:${_suite}.${_case}" "${_suite}.${_case}" 1 "${_parts}")
      endforeach()
    elseif(_apart OR _run_${_suite} EQUAL 0)
      zp_add_entry("${_program}:${_suite}" "${_suite}.*" ${_run_${_suite}} "${_parts}")
    else()
      list(REMOVE_DUPLICATES _labels)
      list(SORT _labels)
      string(JOIN "," _group ${_labels})
      string(MD5 _key "${_group}")
      if(NOT _key IN_LIST _groups)
        list(APPEND _groups ${_key})
        set(_group_${_key} "${_group}")
        set(_filter_${_key})
        set(_count_${_key} 0)
        set(_parts_${_key})
      endif()
      list(APPEND _filter_${_key} "${_suite}.*")
      math(EXPR _count_${_key} "${_count_${_key}} + ${_run_${_suite}}")
      list(APPEND _parts_${_key} ${_parts})
    endif()
  endforeach()
  list(LENGTH _groups _group_count)
  foreach(_key ${_groups})
    set(_name "${_program}")
    if(_group_count GREATER 1 AND NOT _group_${_key} STREQUAL "")
      set(_name "${_program}:${_group_${_key}}")
    endif()
    list(REMOVE_DUPLICATES _parts_${_key})
    string(JOIN ":" _filter ${_filter_${_key}})
    zp_add_entry("${_name}" "${_filter}" ${_count_${_key}} "${_parts_${_key}}")
  endforeach()
  file(WRITE "${PROGRAM_${_own}_FILE}" "${_script}")
endforeach()
