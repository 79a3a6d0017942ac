# One run of a benchmark program as the benchmark folder's ctest runs it
# (zp_bench): it passes when the program exits 0, prints at least one figure
# and no benchmark of it gave up. A program that ends before its first figure
# (an abort in its set-up, a filter that matches nothing) fails with it.
#   cmake -DZP_BENCH_PROGRAM=<path> [-DZP_BENCH_FIGURE=<regex>] -P ZpBenchOnce.cmake
execute_process(
  COMMAND ${ZP_BENCH_PROGRAM}
  RESULT_VARIABLE _rc
  OUTPUT_VARIABLE _out
  ERROR_VARIABLE _err
  ECHO_OUTPUT_VARIABLE ECHO_ERROR_VARIABLE)
if(NOT _rc STREQUAL "0")
  message(FATAL_ERROR "${ZP_BENCH_PROGRAM} ended with: ${_rc}")
endif()
foreach(_gave_up "ERROR OCCURRED" "AddressSanitizer" "runtime error")
  string(FIND "${_out}${_err}" "${_gave_up}" _at)
  if(NOT _at EQUAL -1)
    message(FATAL_ERROR "${ZP_BENCH_PROGRAM} printed \"${_gave_up}\"")
  endif()
endforeach()
# A figure: the benchmark's name (which may hold spaces: a template's
# arguments, a case's words), its wall and processor times with their units,
# and the iterations; or, for a program of its own kind, a line of the form
# it names (ZP_BENCH_FIGURE).
if(NOT ZP_BENCH_FIGURE)
  set(ZP_BENCH_FIGURE "[A-Za-z_][^\n]* +[0-9.e+-]+ [mun]?s +[0-9.e+-]+ [mun]?s +[0-9]+")
endif()
if(NOT "\n${_out}" MATCHES "\n${ZP_BENCH_FIGURE}")
  message(FATAL_ERROR "${ZP_BENCH_PROGRAM} printed no figure")
endif()
