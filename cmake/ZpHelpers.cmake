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
  file(RELATIVE_PATH _folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  zp_layer_floor(${_folder} _floor)
  if(NOT _floor STREQUAL "")
    set_target_properties(${name} PROPERTIES ZP_FLOOR ${_floor} ZP_FOLDER ${_folder})
    set_property(GLOBAL APPEND PROPERTY ZP_LAYERS ${name})
  endif()
endfunction()

# The floors of the layer order, lowest first: a layer links only its own floor
# and those below. A folder stands on the floor of the longest prefix listed;
# the thumbnail job is one of the shared utilities, below the rich content
# that shows thumbnails.
set(ZP_LAYER_FLOORS
  "0:kit/base"
  "1:kit/db" "1:kit/backend"
  "2:kit/ui" "2:resources"
  "3:platform"
  "4:src/core"
  "5:src/tool"
  "6:src/module/thumbnail"
  "7:src/utils"
  "8:src/module/db"
  "9:src/app/runtime" "9:src/app/config"
  "10:src/module/client"
  "11:src/module/data"
  "12:src/module"
  "13:src/gui"
  "14:src/app"
  "15:service")

# zp_layer_floor(FOLDER OUT): the floor of |FOLDER| (relative to the root), or "".
function(zp_layer_floor folder out)
  set(_best "")
  set(_best_length -1)
  foreach(_entry ${ZP_LAYER_FLOORS})
    string(FIND ${_entry} ":" _colon)
    string(SUBSTRING ${_entry} 0 ${_colon} _floor)
    math(EXPR _start "${_colon} + 1")
    string(SUBSTRING ${_entry} ${_start} -1 _prefix)
    string(LENGTH ${_prefix} _length)
    if((folder STREQUAL _prefix OR folder MATCHES "^${_prefix}/") AND _length GREATER _best_length)
      set(_best ${_floor})
      set(_best_length ${_length})
    endif()
  endforeach()
  set(${out} "${_best}" PARENT_SCOPE)
endfunction()

# Refuses a layer that links a layer above it; run once every layer is declared.
function(zp_check_layer_order)
  get_property(_layers GLOBAL PROPERTY ZP_LAYERS)
  foreach(_layer ${_layers})
    get_target_property(_floor ${_layer} ZP_FLOOR)
    get_target_property(_folder ${_layer} ZP_FOLDER)
    get_target_property(_links ${_layer} LINK_LIBRARIES)
    foreach(_dep ${_links})
      if(TARGET ${_dep})
        get_target_property(_dep_floor ${_dep} ZP_FLOOR)
        if(_dep_floor AND _dep_floor GREATER _floor)
          get_target_property(_dep_folder ${_dep} ZP_FOLDER)
          message(FATAL_ERROR "${_layer} (${_folder}) links ${_dep} (${_dep_folder}), "
                              "a layer above it")
        endif()
      endif()
    endforeach()
  endforeach()
endfunction()

# One precompiled header of the test framework and the standard library, made
# once and read by every test program: parsing them was most of compiling a
# small test file. Its host is a test program's main built like a test program,
# so that the compiler accepts the header for every test file.
function(zp_test_pch_host)
  if(NOT ZP_TEST_PCH OR TARGET zp_test_pch)
    return()
  endif()
  add_executable(zp_test_pch ${PROJECT_SOURCE_DIR}/tests/test_main.cc)
  target_link_libraries(zp_test_pch PRIVATE GTest::gmock GTest::gtest zp_warnings)
  target_include_directories(zp_test_pch PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_options(zp_test_pch PRIVATE -pthread)
  target_precompile_headers(zp_test_pch PRIVATE
    <gmock/gmock.h> <gtest/gtest.h>
    <algorithm> <atomic> <chrono> <cstdint> <filesystem> <fstream> <functional> <future>
    <map> <memory> <mutex> <optional> <set> <sstream> <string> <thread> <utility> <vector>)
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
  if(ZP_TEST_UNITY)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  endif()
  if(ZP_TEST_PCH)
    zp_test_pch_host()
    target_precompile_headers(${name} REUSE_FROM zp_test_pch)
    # The desktop libraries bring -pthread; every test takes it, so one header fits all.
    target_compile_options(${name} PRIVATE -pthread)
    # The header is C++; a C stand-in among the sources compiles without it.
    foreach(_source ${A_SOURCES})
      if(_source MATCHES "\\.c$")
        set_source_files_properties(${_source} PROPERTIES SKIP_PRECOMPILE_HEADERS ON
                                    SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
  endif()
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
