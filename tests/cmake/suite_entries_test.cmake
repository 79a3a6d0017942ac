# Runs cmake/ZpTestSuites.cmake on a stand-in program whose listing names the
# file of each test, and checks each entry's labels, timeout and properties
# come from the part whose file holds the suite, and which suites share an
# entry.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")

function(case_json suite file)
  set(_cases "")
  foreach(_name ${ARGN})
    if(_cases)
      string(APPEND _cases ",")
    endif()
    string(APPEND _cases "{\"name\": \"${_name}\", \"file\": \"${file}\", \"line\": 1}")
  endforeach()
  set(_json "{\"name\": \"${suite}\", \"tests\": 1, \"testsuite\": [${_cases}]}" PARENT_SCOPE)
endfunction()

# The listing: gtest's JSON with the path each compile saw (absolute, or
# relative where the compiler cache ran the compile on relative paths).
function(write_program listing)
  file(WRITE "${WORK_DIR}/listing.json" "${listing}")
  file(WRITE "${WORK_DIR}/program.sh"
"#!/bin/sh
for a in \"$@\"; do
  case \"$a\" in --gtest_output=json:*) cp '${WORK_DIR}/listing.json' \"\${a#--gtest_output=json:}\" ;; esac
done
")
  file(CHMOD "${WORK_DIR}/program.sh" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
endfunction()

function(write_args parts_code)
  file(WRITE "${WORK_DIR}/args.cmake"
"set(TEST_EXECUTABLE [==[${WORK_DIR}/program.sh]==])
set(CTEST_FILE [==[${WORK_DIR}/entries.cmake]==])
set(WORKING_DIR [==[${WORK_DIR}]==])
set(SOURCE_DIR /root)
set(LIST_TIMEOUT 30)
set(EACH_CASE_ALL [==[]==])
set(EACH_SUITE_ALL [==[${EACH_SUITE}]==])
${parts_code}")
endfunction()

function(run_script parts_code out_result out_entries)
  write_args("${parts_code}")
  file(REMOVE "${WORK_DIR}/entries.cmake")
  execute_process(COMMAND ${CMAKE_COMMAND} -DARGS_FILE=${WORK_DIR}/args.cmake -P ${SUITES_SCRIPT}
    RESULT_VARIABLE _result OUTPUT_VARIABLE _out ERROR_VARIABLE _out)
  set(_entries "")
  if(EXISTS "${WORK_DIR}/entries.cmake")
    file(READ "${WORK_DIR}/entries.cmake" _entries)
  endif()
  set(${out_result} "${_result}" PARENT_SCOPE)
  set(${out_entries} "${_entries}\n${_out}" PARENT_SCOPE)
endfunction()

function(expect entries name properties)
  string(FIND "${entries}" "set_tests_properties([==[${name}]==] PROPERTIES ${properties})" _at)
  if(_at EQUAL -1)
    message(SEND_ERROR "no entry ${name} with: ${properties}\n--- entries:\n${entries}")
  endif()
endfunction()
function(expect_run entries name filter)
  string(FIND "${entries}" "add_test([==[${name}]==] [==[${WORK_DIR}/program.sh]==] [==[--gtest_filter=${filter}]==])" _at)
  if(_at EQUAL -1)
    message(SEND_ERROR "no entry ${name} running ${filter}\n--- entries:\n${entries}")
  endif()
endfunction()
function(expect_none entries name)
  string(FIND "${entries}" "add_test([==[${name}]==]" _at)
  if(NOT _at EQUAL -1)
    message(SEND_ERROR "unexpected entry ${name}\n--- entries:\n${entries}")
  endif()
endfunction()

set(_two_parts
"set(PARTS [==[alpha;beta]==])
set(alpha_SOURCES [==[/root/tests/x/a_test.cc;/root/tests/x/shared_util.cc]==])
set(alpha_LABELS [==[la]==])
set(alpha_TIMEOUT 10)
set(alpha_EACH_CASE [==[]==])
set(alpha_PROCESSORS [==[]==])
set(beta_SOURCES [==[/root/tests/x/b_test.cc;/root/tests/x/shared_util.cc]==])
set(beta_LABELS [==[lb;lc]==])
set(beta_TIMEOUT 20)
set(beta_EACH_CASE [==[ON]==])
set(beta_PROCESSORS [==[2]==])
")
set(_common "WORKING_DIRECTORY [==[${WORK_DIR}]==] SKIP_REGULAR_EXPRESSION [==[zp-test: every test skipped]==]")

# Suites of each part, a suite in both parts' files, a disabled test, and
# the relative and absolute paths a compile may report.
case_json(SA /root/tests/x/a_test.cc One Two DISABLED_Three)
set(_sa "${_json}")
case_json(SB ../../tests/x/b_test.cc One Two)
set(_sb "${_json}")
case_json(SAB tests/x/a_test.cc FromA)
set(_sab_a "${_json}")
case_json(SAB /elsewhere/clone/tests/x/b_test.cc FromB)
set(_sab_b "${_json}")
write_program("{\"testsuites\": [${_sa}, ${_sb}, ${_sab_a}, ${_sab_b}]}")
run_script("${_two_parts}" _result _entries)
if(NOT _result EQUAL 0)
  message(SEND_ERROR "the script failed on two parts: ${_entries}")
endif()
# Two tests run, one disabled: 2 x 10 s, and a quarter of a second each
# without a cost of the part's. The program's only set of labels: the
# entry is named after the program.
expect("${_entries}" "program.sh" "${_common} TIMEOUT 20 LABELS [==[la]==] COST 0.500")
expect_run("${_entries}" "program.sh" "SA.*")
expect("${_entries}" "program.sh:SB.One" "${_common} TIMEOUT 20 LABELS [==[lb;lc]==] PROCESSORS 2 COST 0.250")
expect("${_entries}" "program.sh:SB.Two" "${_common} TIMEOUT 20 LABELS [==[lb;lc]==] PROCESSORS 2 COST 0.250")
expect_none("${_entries}" "program.sh:SB")
# A suite in both parts takes the stricter of each setting.
expect("${_entries}" "program.sh:SAB.FromA" "${_common} TIMEOUT 20 LABELS [==[la;lb;lc]==] PROCESSORS 2 COST 0.250")
expect("${_entries}" "program.sh:SAB.FromB" "${_common} TIMEOUT 20 LABELS [==[la;lb;lc]==] PROCESSORS 2 COST 0.250")

# A test in a file no part names cannot be given labels: the listing fails.
case_json(SX /root/tests/x/helpers.h Lost)
write_program("{\"testsuites\": [${_sa}, ${_json}]}")
run_script("${_two_parts}" _result _entries)
if(_result EQUAL 0)
  message(SEND_ERROR "a test in no part's file was accepted: ${_entries}")
endif()
string(FIND "${_entries}" "SX.Lost is defined in /root/tests/x/helpers.h" _at)
if(_at EQUAL -1)
  message(SEND_ERROR "the failure does not name the test and its file: ${_entries}")
endif()

# One part: every test is its, wherever it is defined; a suite with every test
# disabled stays, disabled.
case_json(SD /root/tests/x/helpers.h DISABLED_Off)
write_program("{\"testsuites\": [${_sa}, ${_json}]}")
run_script(
"set(PARTS [==[alpha]==])
set(alpha_SOURCES [==[/root/tests/x/a_test.cc]==])
set(alpha_LABELS [==[]==])
set(alpha_TIMEOUT 300)
set(alpha_EACH_CASE [==[SA]==])
set(alpha_PROCESSORS [==[]==])
" _result _entries)
if(NOT _result EQUAL 0)
  message(SEND_ERROR "the script failed on one part: ${_entries}")
endif()
expect("${_entries}" "program.sh:SA.One" "${_common} TIMEOUT 300 COST 0.250")
expect("${_entries}" "program.sh:SA.Two" "${_common} TIMEOUT 300 COST 0.250")
expect("${_entries}" "program.sh:SD" "${_common} TIMEOUT 300 DISABLED TRUE")

# Suites that share their labels share a process, whichever part holds
# them; each other set of labels is an entry of its own, named by them, and
# a suite of a part that runs processes of its own (a desktop test) stays
# alone, as does a suite with nothing to run.
set(_three_parts
"set(PARTS [==[unit;more;desk]==])
set(unit_SOURCES [==[/root/tests/x/u_test.cc]==])
set(unit_LABELS [==[lu]==])
set(unit_TIMEOUT 100)
set(unit_EACH_CASE [==[]==])
set(unit_PROCESSORS [==[]==])
set(unit_MEMORY_GB [==[]==])
set(unit_COST [==[]==])
set(more_SOURCES [==[/root/tests/x/m_test.cc;/root/tests/x/n_test.cc]==])
set(more_LABELS [==[lu]==])
set(more_TIMEOUT 200)
set(more_EACH_CASE [==[]==])
set(more_PROCESSORS [==[]==])
set(more_MEMORY_GB [==[]==])
set(more_COST [==[2]==])
set(desk_SOURCES [==[/root/tests/x/d_test.cc]==])
set(desk_LABELS [==[lu;xvfb]==])
set(desk_TIMEOUT 300)
set(desk_EACH_CASE [==[]==])
set(desk_PROCESSORS [==[]==])
set(desk_MEMORY_GB [==[2]==])
set(desk_COST [==[20]==])
")
case_json(U1 /root/tests/x/u_test.cc One Two)
set(_u1 "${_json}")
case_json(M1 /root/tests/x/m_test.cc One)
set(_m1 "${_json}")
case_json(U2 /root/tests/x/u_test.cc One)
set(_u2 "${_json}")
case_json(D1 /root/tests/x/d_test.cc One Two)
set(_d1 "${_json}")
case_json(N1 /root/tests/x/n_test.cc DISABLED_Off)
set(_n1 "${_json}")
write_program("{\"testsuites\": [${_u1}, ${_m1}, ${_u2}, ${_d1}, ${_n1}]}")
run_script("${_three_parts}" _result _entries)
if(NOT _result EQUAL 0)
  message(SEND_ERROR "the script failed on three parts: ${_entries}")
endif()
# Four tests: the longer timeout of the two parts times four, and the larger
# of their costs (2 s a test of more's) times four.
expect_run("${_entries}" "program.sh" "U1.*:M1.*:U2.*")
expect("${_entries}" "program.sh" "${_common} TIMEOUT 800 LABELS [==[lu]==] COST 8.000")
expect_run("${_entries}" "program.sh:D1" "D1.*")
expect("${_entries}" "program.sh:D1" "${_common} TIMEOUT 600 LABELS [==[lu;xvfb]==] RESOURCE_GROUPS memory_gb:2 COST 40.000")
expect("${_entries}" "program.sh:N1" "${_common} TIMEOUT 200 LABELS [==[lu]==] DISABLED TRUE")
expect_none("${_entries}" "program.sh:U1")
# A second set of labels: an entry for each, named by its labels.
string(REPLACE "set(more_LABELS [==[lu]==])" "set(more_LABELS [==[lm;lu]==])" _relabelled
       "${_three_parts}")
run_script("${_relabelled}" _result _entries)
expect_run("${_entries}" "program.sh:lu" "U1.*:U2.*")
expect("${_entries}" "program.sh:lu" "${_common} TIMEOUT 300 LABELS [==[lu]==] COST 0.750")
expect_run("${_entries}" "program.sh:lm,lu" "M1.*")
expect("${_entries}" "program.sh:lm,lu" "${_common} TIMEOUT 200 LABELS [==[lm;lu]==] COST 2.000")
# A part's suites that each need a process of their own.
string(REPLACE "set(more_EACH_CASE [==[]==])" "set(more_EACH_CASE [==[]==])\nset(more_EACH_SUITE [==[M1]==])"
       _apart "${_three_parts}")
run_script("${_apart}" _result _entries)
expect_run("${_entries}" "program.sh" "U1.*:U2.*")
expect_run("${_entries}" "program.sh:M1" "M1.*")
expect("${_entries}" "program.sh:M1" "${_common} TIMEOUT 200 LABELS [==[lu]==] COST 2.000")
# Suite by suite on request.
set(EACH_SUITE ON)
run_script("${_three_parts}" _result _entries)
set(EACH_SUITE)
expect_run("${_entries}" "program.sh:U1" "U1.*")
expect("${_entries}" "program.sh:U1" "${_common} TIMEOUT 200 LABELS [==[lu]==] COST 0.500")
expect_run("${_entries}" "program.sh:M1" "M1.*")
expect_run("${_entries}" "program.sh:U2" "U2.*")
expect_none("${_entries}" "program.sh")

# The listing runs no test: the program starts without the leak check and
# the globals' redzones, and the options of the tests, which ctest reads this
# script beside, are as they were afterwards, set or not.
write_program("{\"testsuites\": [${_sa}]}")
file(APPEND "${WORK_DIR}/program.sh" "echo \"\${ASAN_OPTIONS-unset}\" > '${WORK_DIR}/asan.txt'\n")
write_args(
"set(PARTS [==[alpha]==])
set(alpha_SOURCES [==[/root/tests/x/a_test.cc]==])
set(alpha_TIMEOUT 10)
")
set(ARGS_FILE "${WORK_DIR}/args.cmake")
foreach(_before "detect_leaks=1:abort_on_error=1" "")
  if(_before)
    set(ENV{ASAN_OPTIONS} "${_before}")
  else()
    unset(ENV{ASAN_OPTIONS})
  endif()
  include(${SUITES_SCRIPT})
  file(STRINGS "${WORK_DIR}/asan.txt" _listed)
  if(_before)
    set(_want "${_before}:detect_leaks=0:report_globals=0")
  else()
    set(_want "detect_leaks=0:report_globals=0")
  endif()
  if(NOT _listed STREQUAL _want)
    message(SEND_ERROR "the listing ran with ASAN_OPTIONS \"${_listed}\", not \"${_want}\"")
  endif()
  if(NOT "$ENV{ASAN_OPTIONS}" STREQUAL "${_before}" OR (NOT _before AND DEFINED ENV{ASAN_OPTIONS}))
    message(SEND_ERROR "ASAN_OPTIONS after the listing: \"$ENV{ASAN_OPTIONS}\", not \"${_before}\"")
  endif()
endforeach()
