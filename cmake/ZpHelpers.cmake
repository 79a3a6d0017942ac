# zp_library(NAME SOURCES ... [DEPS ...] [PKG ...])
#   The library of one layer: shared when ZP_SHARED_LAYERS is on, else static.
#   DEPS are linked publicly; the folder that holds the layer's root (the
#   repository root) is the include root, so includes read "kit/base/thread.h" or
#   "src/core/app_constants.h". A shared layer must resolve every symbol from
#   its DEPS, so a call into a layer it does not list fails its link.
function(zp_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  if(ZP_SHARED_LAYERS)
    add_library(${name} SHARED ${A_SOURCES})
    target_link_options(${name} PRIVATE -Wl,--no-undefined)
  else()
    add_library(${name} STATIC ${A_SOURCES})
  endif()
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_DEPS} PRIVATE zp_warnings)
endfunction()

# zp_test(NAME SOURCES ... DEPS ...)
#   A GoogleTest executable registered test by test with CTest. Its main
#   (tests/test_main.cc) points the XDG folders at a fresh temporary folder.
function(zp_test name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  # Every test program carries the leak suppressions of the desktop libraries.
  add_executable(${name} ${A_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/lsan_suppressions.cc)
  target_link_libraries(${name} PRIVATE ${A_DEPS} zp_test_main zp_warnings)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE
    ZP_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
    ZP_BUILD_DIR="${PROJECT_BINARY_DIR}")
  set(_properties TIMEOUT 300)
  if(A_LABELS)
    list(APPEND _properties LABELS "${A_LABELS}")
  endif()
  # Listing an instrumented program on a loaded machine can take longer than the default 5 s.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
                       PROPERTIES ${_properties})
endfunction()

# zp_bench(NAME SOURCES ... DEPS ...): a Google Benchmark program, never run by the tests.
function(zp_bench name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  # Sanitizer builds of benchmarks carry the same leak suppressions as the tests.
  add_executable(${name} ${A_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/lsan_suppressions.cc)
  target_link_libraries(${name} PRIVATE ${A_DEPS} benchmark::benchmark zp_warnings)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
endfunction()
