# zp_library(NAME SOURCES ... [DEPS ...] [PKG ...])
#   The library of one layer: shared when ZP_SHARED_LAYERS is on, else static.
#   DEPS are linked publicly; the folder that holds the layer's root (the
#   repository root) is the include root, so includes read "kit/base/thread.h" or
#   "src/core/app_constants.h". A shared layer must resolve every symbol from
#   its DEPS, so a call into a layer it does not list fails its link.
#   With ZP_LAYER_UNITY its C++ files compile in batches (zp_batches); a file
#   listed in ZP_LAYER_UNITY_APART (CMakeLists.txt) compiles on its own.
function(zp_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  if(ZP_LAYER_UNITY)
    zp_batches(${name} A_SOURCES "${ZP_LAYER_UNITY_APART}" ${A_SOURCES})
  endif()
  if(ZP_SHARED_LAYERS)
    add_library(${name} SHARED ${A_SOURCES})
    target_link_options(${name} PRIVATE -Wl,--no-undefined)
    set_property(GLOBAL APPEND PROPERTY ZP_SHARED_LAYERS ${name})
    cmake_language(EVAL CODE "cmake_language(DEFER CALL zp_layer_links [[${name}]])")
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

# zp_static_layers(PROGRAM): with shared layers, PROGRAM (one started many
#   times) is linked from the objects of the layers it uses instead of loading
#   their libraries, as the program's own build (static layers) is. With the
#   sanitizers their records made each start write every page of the layers'
#   data (millions of load-time relocations, 0.3 to 0.5 CPU-s a start), where a
#   fixed-address program has them resolved at its link; without them the
#   loader's symbol lookups over fifty more libraries cost the program's start
#   tens of milliseconds before `main`. The layers that a loadable module
#   links (ZP_LOADED_MODULES) stay shared, so the module finds the program's
#   copy of them, not a second one. Each layer's library still links only the
#   layers below it.
set(ZP_STATIC_LAYER_PROGRAMS OFF)
if(ZP_SHARED_LAYERS)
  set(ZP_STATIC_LAYER_PROGRAMS ON)
endif()
function(zp_static_layers program)
  if(ZP_STATIC_LAYER_PROGRAMS)
    # Once every folder has linked what it links.
    cmake_language(EVAL CODE
      "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]] CALL zp_static_layers_link [[${program}]])")
  endif()
endfunction()
# At the end of the layer's folder: NAME_links carries what the layer's
# library links besides layers, named where the folder's imported targets are
# seen, for a program that links the layer's objects.
function(zp_layer_links name)
  get_property(_layers GLOBAL PROPERTY ZP_SHARED_LAYERS)
  get_target_property(_links ${name} LINK_LIBRARIES)
  set(_items)
  foreach(_link ${_links})
    if(TARGET "${_link}")
      get_target_property(_type ${_link} TYPE)
      if(_type STREQUAL "OBJECT_LIBRARY" OR "${_link}" IN_LIST _layers OR _link STREQUAL "zp_warnings")
        continue()
      endif()
    endif()
    list(APPEND _items "${_link}")
  endforeach()
  add_library(${name}_links INTERFACE)
  target_link_libraries(${name}_links INTERFACE ${_items})
endfunction()
function(zp_static_layers_link program)
  get_property(_layers GLOBAL PROPERTY ZP_SHARED_LAYERS)
  # The modules' layers and theirs, private ones too.
  set(_kept)
  set(_todo)
  foreach(_module ${ZP_LOADED_MODULES})
    if(TARGET ${_module})
      get_target_property(_links ${_module} LINK_LIBRARIES)
      list(APPEND _todo ${_links})
    endif()
  endforeach()
  while(_todo)
    list(POP_FRONT _todo _item)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" _item "${_item}")
    if("${_item}" IN_LIST _layers AND NOT "${_item}" IN_LIST _kept)
      list(APPEND _kept ${_item})
      get_target_property(_links ${_item} LINK_LIBRARIES)
      list(APPEND _todo ${_links})
    endif()
  endwhile()
  get_target_property(_todo ${program} LINK_LIBRARIES)
  set(_seen)
  set(_objects)
  set(_libraries)
  while(_todo)
    list(POP_FRONT _todo _item)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" _item "${_item}")
    if("${_item}" IN_LIST _seen)
      continue()
    endif()
    list(APPEND _seen ${_item})
    if("${_item}" IN_LIST _layers AND NOT "${_item}" IN_LIST _kept)
      # Its objects, and what its library links, privately too.
      list(APPEND _objects $<TARGET_OBJECTS:${_item}>)
      # A layer made of another target's objects (the skin archive's).
      get_target_property(_sources ${_item} SOURCES)
      foreach(_source ${_sources})
        if(_source MATCHES "^\\$<TARGET_OBJECTS:")
          list(APPEND _objects ${_source})
        endif()
      endforeach()
      get_target_property(_links ${_item} LINK_LIBRARIES)
      foreach(_link ${_links})
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" _link "${_link}")
        if(TARGET "${_link}")
          get_target_property(_type ${_link} TYPE)
          if(_type STREQUAL "OBJECT_LIBRARY")
            list(APPEND _objects $<TARGET_OBJECTS:${_link}>)
            continue()
          endif()
        endif()
        if("${_link}" IN_LIST _kept)
          list(APPEND _libraries "${_link}")
        endif()
        list(APPEND _todo "${_link}")
      endforeach()
      list(APPEND _libraries ${_item}_links)
    elseif(TARGET "${_item}")
      get_target_property(_type ${_item} TYPE)
      if(NOT _type STREQUAL "OBJECT_LIBRARY")
        get_target_property(_links ${_item} INTERFACE_LINK_LIBRARIES)
        if(_links)
          list(APPEND _todo ${_links})
        endif()
      endif()
    endif()
  endwhile()
  list(REMOVE_DUPLICATES _objects)
  list(REMOVE_DUPLICATES _libraries)
  list(REMOVE_ITEM _libraries zp_warnings)
  list(TRANSFORM _libraries PREPEND "$<LINK_ONLY:")
  list(TRANSFORM _libraries APPEND ">")
  target_sources(${program} PRIVATE ${_objects})
  target_link_libraries(${program} PRIVATE ${_libraries})
  # The layers' libraries still reach the link line through what the program
  # links; with their objects linked, none is needed at run time.
  target_link_options(${program} PRIVATE -Wl,--as-needed)
  # Its run path names only the folders of the layers it still loads: the
  # loader tries each library it needs in every folder listed (about a
  # thousand failed opens at each start with all the layers' folders).
  set_target_properties(${program} PROPERTIES SKIP_BUILD_RPATH ON)
  foreach(_layer ${_kept})
    target_link_options(${program} PRIVATE "-Wl,-rpath,$<TARGET_FILE_DIR:${_layer}>")
  endforeach()
  # Such a link holds about 2 GB: one at a time.
  get_property(_pools GLOBAL PROPERTY JOB_POOLS)
  if(NOT "zp_static_link=1" IN_LIST _pools)
    set_property(GLOBAL APPEND PROPERTY JOB_POOLS zp_static_link=1)
  endif()
  set_target_properties(${program} PROPERTIES JOB_POOL_LINK zp_static_link)
endfunction()

# The floors of the layer order, lowest first: a layer links only its own floor
# and those below. A folder stands on the floor of the longest prefix listed;
# the thumbnail job is one of the shared utilities, below the rich content
# that shows thumbnails; the openers of window groups that reach into several
# windows' folders stand above the windows and below the start-up that fills
# them. Every folder that builds stands on a floor: the media the program
# installs are made beside the skin; the picture check is one of the program's
# own programs; the SQLite extension uses
# the text tools alone; the bug reporter sends the log through the client; the
# setup programs stand with the stand-in above the program (they read its
# instance mapping); the tests and benchmarks stand above everything, so no
# layer reaches the test support, save the two files of it that the programs
# of a test build compile (the leak suppressions and the UI probe).
set(ZP_LAYER_FLOORS
  "0:kit/base" "0:tests/support/lsan_suppressions.cc"
  "1:kit/db" "1:kit/backend"
  "2:kit/ui" "2:resources" "2:data" "2:tests/support/ui_probe.cc"
  "3:platform"
  "4:src/core"
  "5:src/tool" "5:extensions"
  "6:src/module/thumbnail"
  "7:src/utils"
  "8:src/module/db"
  "9:src/runtime" "9:src/config"
  "10:src/module/client" "10:src/bugreport"
  "11:src/module/data"
  "12:src/module"
  "13:src/gui/base"
  "14:src/gui"
  "15:src/app/openers"
  "16:src/app" "16:src/picturecheck"
  "17:service" "17:setup"
  "18:tests" "18:bench")

# The links as CMake resolved them (interface targets, generator expressions,
# helper targets, the files each target compiles) are read from the file API's
# reply, which this query asks each configure to write (cmake/check_layer_build.py,
# CTest layer_links).
file(WRITE ${CMAKE_BINARY_DIR}/.cmake/api/v1/query/codemodel-v2 "")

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

# zp_batches(NAME OUT APART SOURCES...): the target's C++ files in batch files
# of ZP_BATCH_FILES, each including its files by their path from the root, so the
# compiler cache serves a clone in any folder. C files, generated files and the
# files named in the list APART (paths from the root) are left as they are; a
# batch of one is its file.
macro(zp_batch_flush)
  if(_count EQUAL 1)
    list(APPEND _kept ${_first})
  elseif(_count GREATER 1)
    set(_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_batches/batch_${_index}.cc)
    file(CONFIGURE OUTPUT ${_file} CONTENT "${_batch}")
    list(APPEND _kept ${_file})
    math(EXPR _index "${_index} + 1")
  endif()
  set(_batch)
  set(_count 0)
endmacro()
function(zp_batches name out apart)
  set(_kept)
  set(_batch)
  set(_first)
  set(_count 0)
  set(_index 0)
  foreach(_source ${ARGN} "")
    set(_flush FALSE)
    if(_source STREQUAL "")
      set(_flush TRUE)
    else()
      get_filename_component(_path ${_source} ABSOLUTE)
      file(RELATIVE_PATH _rel ${PROJECT_SOURCE_DIR} ${_path})
      string(FIND ${_path} ${PROJECT_BINARY_DIR}/ _in_build)
      if(NOT _path MATCHES "\\.cc$" OR _rel MATCHES "^\\.\\." OR _in_build EQUAL 0
         OR _rel IN_LIST apart)
        list(APPEND _kept ${_source})
        continue()
      endif()
      # A file whose file-local names repeat an earlier file's of its batch
      # starts the next batch (ZP_TEST_UNITY_FRESH, tests/CMakeLists.txt).
      if(_count GREATER 0 AND _rel IN_LIST ZP_TEST_UNITY_FRESH)
        zp_batch_flush()
      endif()
      if(_count EQUAL 0)
        set(_first ${_source})
      endif()
      string(APPEND _batch "#include \"${_rel}\"\n")
      math(EXPR _count "${_count} + 1")
      if(_count EQUAL ZP_BATCH_FILES)
        set(_flush TRUE)
      endif()
    endif()
    if(_flush)
      zp_batch_flush()
    endif()
  endforeach()
  set(${out} ${_kept} PARENT_SCOPE)
endfunction()

# zp_test(NAME SOURCES ... DEPS ... [LABELS ...] [TIMEOUT seconds per test, 300
#   unless given] [GROUP name] [APART])
#   GoogleTest files registered with CTest (an entry for the suites of a
#   program that share their labels, or suite by suite, see zp_test_suites;
#   the LABELS on the entries of the suites these files hold), or test by
#   test with ZP_TEST_EACH_CASE. Its main (tests/test_main.cc)
#   points the XDG folders at a fresh temporary folder.
#   With ZP_TEST_MERGE, NAME is a part: an interface library that carries the
#   DEPS and the properties below, and the parts of one folder and GROUP that
#   link the same DEPS build as one program, tests_<folder>[_<group>][_<n>],
#   whose files compile in shared batches; with ZP_TEST_SHARE the programs of
#   all folders that link the same libraries share one executable
#   (zp_test_share). APART (a file registers a gtest
#   environment, say) builds NAME as a program of its own. Libraries linked
#   to a part after zp_test go INTERFACE. Target properties of a part or
#   program:
#     ZP_TEST_EACH_CASE   ON or a list of suites: one entry per test
#     ZP_TEST_EACH_SUITE  ON or a list of suites: a process of their own
#                         each (suites that leave process-wide state behind)
#     ZP_TEST_PROCESSORS  the processes one entry runs at once
#     ZP_TEST_MEMORY_GB   the gigabytes of memory they hold at once, which
#                         ctest counts against the machine's (tests/CMakeLists.txt)
#     ZP_TEST_COST        seconds one test takes on an idle machine, about:
#                         a ctest without the times of an earlier run starts
#                         the entries of the longest first
#     ZP_TEST_STATIC_LAYERS  ON: the program links the layers' objects
#                         (zp_static_layers), for one whose many entries
#                         each start it
#     ZP_BUILD_PATHS      set by zp_test_paths
#     ZP_TEST_BESIDE      files copied beside the program after its link
function(zp_test name)
  cmake_parse_arguments(A "APART" "TIMEOUT;GROUP" "SOURCES;DEPS;LABELS" ${ARGN})
  set(_sources)
  # The database helpers that most programs name among their sources compile
  # once, into zp_test_db_util (tests/CMakeLists.txt), not into each program.
  set(_db_util)
  foreach(_source ${A_SOURCES})
    get_filename_component(_path ${_source} ABSOLUTE)
    if(_path STREQUAL "${PROJECT_SOURCE_DIR}/tests/kit/db/db_test_util.cc")
      set(_db_util zp_test_db_util)
    else()
      list(APPEND _sources ${_path})
    endif()
  endforeach()
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 300)
  endif()
  if(ZP_TEST_MERGE AND NOT A_APART)
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${_db_util} ${A_DEPS})
    set_target_properties(${name} PROPERTIES ZP_TEST_SOURCES "${_sources}"
      ZP_TEST_LABELS "${A_LABELS}" ZP_TEST_TIMEOUT ${A_TIMEOUT})
    # Parts merge only with parts that link the same libraries: a program
    # that loaded another backend, or one that a test file stands in for,
    # would change what the tests run against.
    set(_key ${_db_util} ${A_DEPS})
    list(SORT _key)
    string(MD5 _key "${A_GROUP};${_key}")
    get_property(_keys DIRECTORY PROPERTY ZP_TEST_KEYS)
    if(NOT _keys)
      cmake_language(DEFER CALL zp_test_merge)
    endif()
    if(NOT _key IN_LIST _keys)
      set_property(DIRECTORY APPEND PROPERTY ZP_TEST_KEYS ${_key})
      # Named after the folder, the group and the count of such programs before.
      set(_suffix "")
      if(A_GROUP)
        set(_suffix "_${A_GROUP}")
      endif()
      get_property(_names DIRECTORY PROPERTY ZP_TEST_NAMES)
      set(_name "${_suffix}")
      if(_name STREQUAL "")
        set(_name "-")
      endif()
      set(_count 1)
      while("${_name}" IN_LIST _names)
        math(EXPR _count "${_count} + 1")
        set(_name ${_suffix}_${_count})
      endwhile()
      set_property(DIRECTORY APPEND PROPERTY ZP_TEST_NAMES "${_name}")
      set_property(DIRECTORY PROPERTY ZP_TEST_NAME_${_key} "${_name}")
    endif()
    set_property(DIRECTORY APPEND PROPERTY ZP_TEST_PARTS_${_key} ${name})
    set_property(DIRECTORY PROPERTY ZP_TEST_GROUP_${_key} "${A_GROUP}")
    return()
  endif()
  zp_test_program(${name} "${_sources}" "${_db_util};${A_DEPS}")
  set_target_properties(${name} PROPERTIES ZP_TEST_SOURCES "${_sources}"
    ZP_TEST_LABELS "${A_LABELS}" ZP_TEST_TIMEOUT ${A_TIMEOUT})
  # At the folder's end, as a merged program's: the caller sets properties after.
  # (A deferred call reads its arguments' variables when it runs.)
  cmake_language(EVAL CODE "cmake_language(DEFER CALL zp_test_apart [[${name}]])")
endfunction()

# A part built as a program of its own takes what was linked to it for its program.
function(zp_test_apart name)
  get_target_property(_libraries ${name} INTERFACE_LINK_LIBRARIES)
  if(_libraries)
    target_link_libraries(${name} PRIVATE ${_libraries})
  endif()
  get_target_property(_definitions ${name} INTERFACE_COMPILE_DEFINITIONS)
  if(_definitions)
    target_compile_definitions(${name} PRIVATE ${_definitions})
  endif()
  zp_test_fakes(${name})
  zp_test_static(${name} ${name})
  zp_test_suites(${name} ${name})
endfunction()

# The program NAME links the layers' objects when one of its PARTS asks for it.
function(zp_test_static name)
  foreach(_part ${ARGN})
    get_target_property(_static ${_part} ZP_TEST_STATIC_LAYERS)
    if(_static)
      zp_static_layers(${name})
      return()
    endif()
  endforeach()
endfunction()

# A program that links the data layer links its fake managers, and one that
# links the window layer headless with the skin its window fixture, each
# compiled once (tests/CMakeLists.txt) instead of in each file of a fixture.
function(zp_test_fakes name)
  get_target_property(_links ${name} LINK_LIBRARIES)
  zp_link_closure(_closure ${_links})
  if(zp_data IN_LIST _closure)
    target_link_libraries(${name} PRIVATE zp_test_data_fakes)
  endif()
  if(zp_gui IN_LIST _closure AND zp_kit_backend_headless IN_LIST _closure
     AND zp_skin_resources IN_LIST _closure)
    target_link_libraries(${name} PRIVATE zp_test_gui_fixture)
  endif()
endfunction()

# zp_link_closure(OUT LIBRARIES...): the targets among LIBRARIES and those they
# link publicly, to the end.
function(zp_link_closure out)
  set(_seen)
  set(_todo ${ARGN})
  while(_todo)
    list(POP_FRONT _todo _item)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" _item "${_item}")
    if(NOT TARGET "${_item}" OR "${_item}" IN_LIST _seen)
      continue()
    endif()
    list(APPEND _seen ${_item})
    get_target_property(_links ${_item} INTERFACE_LINK_LIBRARIES)
    if(_links)
      list(APPEND _todo ${_links})
    endif()
  endwhile()
  set(${out} ${_seen} PARENT_SCOPE)
endfunction()

# The executable NAME of SOURCES (absolute paths), linked with LIBRARIES.
# With OWN_PATHS its paths are not taken from its parts (zp_test_share).
function(zp_test_program name sources libraries)
  # Every test program carries the leak suppressions of the desktop libraries.
  list(APPEND sources ${PROJECT_SOURCE_DIR}/tests/support/lsan_suppressions.cc)
  if(ZP_TEST_UNITY)
    zp_batches(${name} sources "${ZP_TEST_UNITY_APART}" ${sources})
  endif()
  set(_paths ${PROJECT_SOURCE_DIR}/tests/support/build_paths.cc)
  add_executable(${name} ${sources} ${_paths})
  target_link_libraries(${name} PRIVATE ${libraries} zp_test_main zp_warnings)
  # A program loads only the layers it calls (each layer brings those below
  # it): a desktop test that drives the program through its X display loaded
  # all fifty, and its start wrote every page of their sanitizer data.
  target_link_options(${name} PRIVATE -Wl,--as-needed)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  # The paths reach the test files through tests/support/build_paths.h, their
  # values only the one small file that defines them (zp_test_paths).
  target_compile_options(${name} PRIVATE
    "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include tests/support/build_paths.h>")
  # The file is one source of its folder for all its programs: the values are
  # the property of the program that compiles it, holding its parts'.
  set(_path_libraries ${libraries})
  if("OWN_PATHS" IN_LIST ARGN)
    set(_path_libraries)
  endif()
  foreach(_library ${_path_libraries})
    if(TARGET ${_library})
      get_target_property(_type ${_library} TYPE)
      if(_type STREQUAL "INTERFACE_LIBRARY")
        set_property(TARGET ${name} APPEND PROPERTY ZP_BUILD_PATHS
                     $<GENEX_EVAL:$<TARGET_PROPERTY:${_library},ZP_BUILD_PATHS>>)
      endif()
    endif()
  endforeach()
  set_property(SOURCE ${_paths} TARGET_DIRECTORY ${name} PROPERTY COMPILE_DEFINITIONS
    "$<REMOVE_DUPLICATES:$<GENEX_EVAL:$<TARGET_PROPERTY:ZP_BUILD_PATHS>>>")
  zp_test_paths(${name}
    BUILD_DIR ${PROJECT_BINARY_DIR}
    TEST_DATA_DIR ${PROJECT_SOURCE_DIR}/tests/data
    SIMPLE_EXTENSION_PATH ${ZP_SIMPLE_EXTENSION_DIR}/libsimple.so)
endfunction()

# Run at the end of a folder's list: each group's parts become one program.
function(zp_test_merge)
  file(RELATIVE_PATH _folder ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "^src/" "" _folder "${_folder}")
  string(REPLACE "/" "_" _folder "${_folder}")
  get_property(_keys DIRECTORY PROPERTY ZP_TEST_KEYS)
  foreach(_key ${_keys})
    get_property(_name DIRECTORY PROPERTY ZP_TEST_NAME_${_key})
    if(_name STREQUAL "-")
      set(_name "")
    endif()
    set(_program tests_${_folder}${_name})
    get_property(_parts DIRECTORY PROPERTY ZP_TEST_PARTS_${_key})
    set(_sources)
    foreach(_part ${_parts})
      get_target_property(_part_sources ${_part} ZP_TEST_SOURCES)
      list(APPEND _sources ${_part_sources})
    endforeach()
    # Helpers that several parts name compile once.
    list(REMOVE_DUPLICATES _sources)
    if(ZP_TEST_SHARE)
      get_property(_group DIRECTORY PROPERTY ZP_TEST_GROUP_${_key})
      get_property(_programs GLOBAL PROPERTY ZP_TEST_SHARED_PROGRAMS)
      if(NOT _programs)
        cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL zp_test_share)
        set_property(GLOBAL PROPERTY ZP_TEST_UNITY_APART "${ZP_TEST_UNITY_APART}")
        set_property(GLOBAL PROPERTY ZP_TEST_UNITY_FRESH "${ZP_TEST_UNITY_FRESH}")
      endif()
      set_property(GLOBAL APPEND PROPERTY ZP_TEST_SHARED_PROGRAMS ${_program})
      set_property(GLOBAL PROPERTY ZP_TEST_PROGRAM_PARTS_${_program} "${_parts}")
      set_property(GLOBAL PROPERTY ZP_TEST_PROGRAM_SOURCES_${_program} "${_sources}")
      set_property(GLOBAL PROPERTY ZP_TEST_PROGRAM_GROUP_${_program} "${_group}")
      set_property(GLOBAL PROPERTY ZP_TEST_PROGRAM_SOURCE_DIR_${_program}
                   "${CMAKE_CURRENT_SOURCE_DIR}")
      set_property(GLOBAL PROPERTY ZP_TEST_PROGRAM_BINARY_DIR_${_program}
                   "${CMAKE_CURRENT_BINARY_DIR}")
      continue()
    endif()
    zp_test_program(${_program} "${_sources}" "${_parts}")
    zp_test_fakes(${_program})
    zp_test_static(${_program} ${_parts})
    zp_test_suites(${_program} "${_parts}")
  endforeach()
endfunction()

# zp_test_share (ZP_TEST_SHARE), at the root's end, once every folder has made
#   its programs: the programs of all folders that link the same libraries
#   (an archive that brings no other library aside), with the same group,
#   compile options, files beside them and way of linking the layers, are one
#   executable, tests_shared[_<group>][_<n>], whose files compile in shared
#   batches. Each program keeps its entries, named, labelled and run in its
#   folder as before (each runs its suites by --gtest_filter), and its name as
#   a target that builds the executable. A path (zp_test_paths) the programs
#   give different values comes from each entry's environment. Two files of
#   such programs must not give one name two definitions: the CTest entry
#   shared_programs (cmake/check_shared_programs.py) names those it finds.
function(zp_test_share)
  # The batches' lists of the tests' folder (tests/CMakeLists.txt).
  get_property(ZP_TEST_UNITY_APART GLOBAL PROPERTY ZP_TEST_UNITY_APART)
  get_property(ZP_TEST_UNITY_FRESH GLOBAL PROPERTY ZP_TEST_UNITY_FRESH)
  get_property(_programs GLOBAL PROPERTY ZP_TEST_SHARED_PROGRAMS)
  set(_executables)
  foreach(_program ${_programs})
    get_property(_parts GLOBAL PROPERTY ZP_TEST_PROGRAM_PARTS_${_program})
    get_property(_group GLOBAL PROPERTY ZP_TEST_PROGRAM_GROUP_${_program})
    set(_links)
    set(_paths)
    set(_static OFF)
    set(_archives)
    foreach(_part ${_parts})
      get_target_property(_values ${_part} INTERFACE_LINK_LIBRARIES)
      foreach(_value ${_values})
        if(TARGET "${_value}")
          get_target_property(_type ${_value} TYPE)
          if(_type STREQUAL "STATIC_LIBRARY")
            list(APPEND _archives ${_value})
            continue()
          endif()
        endif()
        list(APPEND _links "INTERFACE_LINK_LIBRARIES=${_value}")
      endforeach()
      foreach(_property INTERFACE_COMPILE_DEFINITIONS
                        INTERFACE_COMPILE_OPTIONS INTERFACE_INCLUDE_DIRECTORIES
                        INTERFACE_LINK_OPTIONS ZP_TEST_BESIDE)
        get_target_property(_values ${_part} ${_property})
        if(_values)
          foreach(_value ${_values})
            list(APPEND _links "${_property}=${_value}")
          endforeach()
        endif()
      endforeach()
      get_target_property(_part_static ${_part} ZP_TEST_STATIC_LAYERS)
      if(_part_static)
        set(_static ON)
      endif()
      get_target_property(_part_paths ${_part} ZP_BUILD_PATHS)
      if(_part_paths)
        list(APPEND _paths ${_part_paths})
      endif()
    endforeach()
    # An archive gives a program only the objects its files call, so one
    # that links nothing the rest does not is no difference between programs.
    set(_libraries ${_links})
    list(TRANSFORM _libraries REPLACE "^INTERFACE_LINK_LIBRARIES=" "")
    zp_link_closure(_closure ${_libraries})
    list(REMOVE_DUPLICATES _archives)
    foreach(_archive ${_archives})
      zp_link_closure(_archive_closure ${_archive})
      # Every program links the warnings.
      list(REMOVE_ITEM _archive_closure ${_archive} ${_closure} ${_archives} zp_warnings)
      if(_archive_closure)
        list(APPEND _links "INTERFACE_LINK_LIBRARIES=${_archive}")
      endif()
    endforeach()
    list(SORT _links)
    list(REMOVE_DUPLICATES _links)
    string(MD5 _key "${_group};${_static};${_links}")
    list(REMOVE_DUPLICATES _paths)
    foreach(_path ${_paths})
      string(REGEX REPLACE "=.*" "" _path_key "${_path}")
      if(NOT DEFINED _path_${_program}_${_path_key})
        set(_path_${_program}_${_path_key} "${_path}")
      elseif(NOT _path_${_program}_${_path_key} STREQUAL _path)
        message(FATAL_ERROR "${_program}: its parts give ${_path_key} two values")
      endif()
    endforeach()
    set_property(GLOBAL PROPERTY ZP_TEST_PROGRAM_PATHS_${_program} ${_paths})
    set(_chosen)
    foreach(_executable ${_executables})
      get_property(_executable_key GLOBAL PROPERTY ZP_TEST_SHARED_KEY_${_executable})
      if(_executable_key STREQUAL _key)
        set(_chosen ${_executable})
        break()
      endif()
    endforeach()
    if(NOT _chosen)
      set(_prefix tests_shared)
      if(_group)
        set(_prefix ${_prefix}_${_group})
      endif()
      set(_count 1)
      set(_chosen ${_prefix})
      while("${_chosen}" IN_LIST _executables)
        math(EXPR _count "${_count} + 1")
        set(_chosen ${_prefix}_${_count})
      endwhile()
      list(APPEND _executables ${_chosen})
      set_property(GLOBAL PROPERTY ZP_TEST_SHARED_KEY_${_chosen} ${_key})
    endif()
    set_property(GLOBAL APPEND PROPERTY ZP_TEST_SHARED_MEMBERS_${_chosen} ${_program})
  endforeach()
  foreach(_executable ${_executables})
    get_property(_members GLOBAL PROPERTY ZP_TEST_SHARED_MEMBERS_${_executable})
    set(_sources)
    set(_all_parts)
    set(_keys)
    foreach(_program ${_members})
      get_property(_program_sources GLOBAL PROPERTY ZP_TEST_PROGRAM_SOURCES_${_program})
      get_property(_parts GLOBAL PROPERTY ZP_TEST_PROGRAM_PARTS_${_program})
      list(APPEND _sources ${_program_sources})
      list(APPEND _all_parts ${_parts})
      get_property(_paths GLOBAL PROPERTY ZP_TEST_PROGRAM_PATHS_${_program})
      foreach(_path ${_paths})
        string(REGEX REPLACE "=.*" "" _path_key "${_path}")
        list(APPEND _keys ${_path_key})
      endforeach()
    endforeach()
    list(REMOVE_DUPLICATES _sources)
    list(REMOVE_DUPLICATES _keys)
    # A path with one value for all that name it is compiled in; one the
    # programs give different values is each program's entries' environment.
    set(_executable_paths)
    foreach(_path_key ${_keys})
      unset(_value)
      set(_one ON)
      foreach(_program ${_members})
        if(NOT DEFINED _path_${_program}_${_path_key})
          continue()
        elseif(NOT DEFINED _value)
          set(_value "${_path_${_program}_${_path_key}}")
        elseif(NOT _value STREQUAL _path_${_program}_${_path_key})
          set(_one OFF)
        endif()
      endforeach()
      if(_one)
        list(APPEND _executable_paths "${_value}")
      else()
        list(APPEND _executable_paths "${_path_key}=PathOfEntry(\"${_path_key}\")")
        foreach(_program ${_members})
          if(DEFINED _path_${_program}_${_path_key})
            string(REGEX REPLACE "^[^=]*=\"(.*)\"$" "\\1" _entry_value
                   "${_path_${_program}_${_path_key}}")
            set_property(GLOBAL APPEND PROPERTY ZP_TEST_PROGRAM_ENVIRONMENT_${_program}
                         "${_path_key}=${_entry_value}")
          endif()
        endforeach()
      endif()
    endforeach()
    zp_test_program(${_executable} "${_sources}" "${_all_parts}" OWN_PATHS)
    set_property(TARGET ${_executable} APPEND PROPERTY ZP_BUILD_PATHS ${_executable_paths})
    set_target_properties(${_executable} PROPERTIES
      RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests/shared/${_executable})
    zp_test_fakes(${_executable})
    foreach(_part ${_all_parts})
      get_target_property(_static ${_part} ZP_TEST_STATIC_LAYERS)
      if(_static AND ZP_STATIC_LAYER_PROGRAMS)
        # The root's other deferred calls may have run: linked here.
        zp_static_layers_link(${_executable})
        break()
      endif()
    endforeach()
    zp_test_suites(${_executable} "${_all_parts}" ${_members})
    foreach(_program ${_members})
      add_custom_target(${_program})
      add_dependencies(${_program} ${_executable})
    endforeach()
  endforeach()
endfunction()

# zp_test_paths(NAME KEY VALUE ...): gives the test program NAME the paths its
#   tests read as ZP_<KEY> (tests/support/build_paths.h); VALUE may hold
#   generator expressions.
function(zp_test_paths name)
  # By index: a value may be empty (no libfaketime).
  math(EXPR _last "${ARGC} - 1")
  foreach(_key_index RANGE 1 ${_last} 2)
    math(EXPR _value_index "${_key_index} + 1")
    set_property(TARGET ${name} APPEND PROPERTY ZP_BUILD_PATHS
                 "ZP_PATH_${ARGV${_key_index}}=\"${ARGV${_value_index}}\"")
  endforeach()
endfunction()

# zp_test_suites(NAME PARTS): registers the test suites of the program NAME
# with CTest (cmake/ZpTestSuites.cmake): the suites that carry the same labels
# as one entry, "NAME" or "NAME:labels", a suite whose part sets
# ZP_TEST_PROCESSORS or ZP_TEST_MEMORY_GB (or every suite, with
# ZP_TEST_EACH_SUITE) as one of its own, "NAME:Suite", each with the labels,
# timeout and properties (see zp_test) of the part (PARTS, NAME's own when it
# is no merged program) whose files hold the suite. The list is written after
# each link, beside the other build steps, and again by ctest when it is older
# than the program or the script. Tests that each need a process of their own
# (GTK opens one display per process, and each test starts its own X server; a
# singleton that cannot start twice) are named in ZP_TEST_EACH_CASE: ON for all
# of the part's suites, else a list of suites. Each of their tests is then an
# entry, "NAME:Suite.Test". A part whose tests start several processes at once
# names their number in ZP_TEST_PROCESSORS, so a parallel ctest runs fewer
# beside it and the machine's memory holds them all.
#
# zp_test_suites(NAME PARTS PROGRAMS...): the executable NAME holds the
# programs PROGRAMS (zp_test_share), each with its parts, entries and folder.
function(zp_test_suites name parts)
  set(_base ${CMAKE_CURRENT_BINARY_DIR}/${name})
  set(_script ${PROJECT_SOURCE_DIR}/cmake/ZpTestSuites.cmake)
  set(_copies)
  set(_each "")
  if(ZP_TEST_EACH_CASE)
    set(_each ON)
  endif()
  set(_each_suite "")
  if(ZP_TEST_EACH_SUITE)
    set(_each_suite ON)
  endif()
  set(_args
"set(TEST_EXECUTABLE [==[$<TARGET_FILE:${name}>]==])
set(CTEST_FILE [==[${_base}_suites.cmake]==])
set(WORKING_DIR [==[${CMAKE_CURRENT_BINARY_DIR}]==])
set(SOURCE_DIR [==[${PROJECT_SOURCE_DIR}]==])
set(LIST_TIMEOUT 120)
set(EACH_CASE_ALL [==[${_each}]==])
set(EACH_SUITE_ALL [==[${_each_suite}]==])
set(PARTS [==[${parts}]==])
")
  # The entries' files: the program's, or each shared program's in its folder.
  set(_entry_files ${_base}_suites.cmake)
  set(_include_dirs ${CMAKE_CURRENT_SOURCE_DIR})
  if(ARGN)
    set(_entry_files)
    set(_include_dirs)
    string(APPEND _args "set(PROGRAMS [==[${ARGN}]==])\n")
    foreach(_program ${ARGN})
      get_property(_program_parts GLOBAL PROPERTY ZP_TEST_PROGRAM_PARTS_${_program})
      get_property(_source_dir GLOBAL PROPERTY ZP_TEST_PROGRAM_SOURCE_DIR_${_program})
      get_property(_binary_dir GLOBAL PROPERTY ZP_TEST_PROGRAM_BINARY_DIR_${_program})
      set(_file ${_binary_dir}/${_program}_suites.cmake)
      get_property(_environment GLOBAL PROPERTY ZP_TEST_PROGRAM_ENVIRONMENT_${_program})
      string(APPEND _args
"set(PROGRAM_${_program}_ENVIRONMENT [==[${_environment}]==])
set(PROGRAM_${_program}_PARTS [==[${_program_parts}]==])
set(PROGRAM_${_program}_DIR [==[${_binary_dir}]==])
set(PROGRAM_${_program}_FILE [==[${_file}]==])
")
      list(APPEND _entry_files ${_file})
      list(APPEND _include_dirs ${_source_dir})
    endforeach()
  endif()
  foreach(_part ${parts})
    get_target_property(_sources ${_part} ZP_TEST_SOURCES)
    get_target_property(_labels ${_part} ZP_TEST_LABELS)
    get_target_property(_timeout ${_part} ZP_TEST_TIMEOUT)
    string(APPEND _args
"set(${_part}_SOURCES [==[${_sources}]==])
set(${_part}_LABELS [==[${_labels}]==])
set(${_part}_TIMEOUT ${_timeout})
set(${_part}_EACH_CASE [==[$<TARGET_PROPERTY:${_part},ZP_TEST_EACH_CASE>]==])
set(${_part}_EACH_SUITE [==[$<TARGET_PROPERTY:${_part},ZP_TEST_EACH_SUITE>]==])
set(${_part}_PROCESSORS [==[$<TARGET_PROPERTY:${_part},ZP_TEST_PROCESSORS>]==])
set(${_part}_MEMORY_GB [==[$<TARGET_PROPERTY:${_part},ZP_TEST_MEMORY_GB>]==])
set(${_part}_COST [==[$<TARGET_PROPERTY:${_part},ZP_TEST_COST>]==])
")
    get_target_property(_beside ${_part} ZP_TEST_BESIDE)
    if(_beside)
      list(APPEND _copies ${_beside})
    endif()
  endforeach()
  if(_copies)
    list(REMOVE_DUPLICATES _copies)
    add_custom_command(TARGET ${name} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${_copies} $<TARGET_FILE_DIR:${name}>/
      VERBATIM)
  endif()
  file(GENERATE OUTPUT ${_base}_suites_args.cmake CONTENT "${_args}")
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DARGS_FILE=${_base}_suites_args.cmake -P ${_script}
    VERBATIM)
  foreach(_entries _dir IN ZIP_LISTS _entry_files _include_dirs)
    string(REGEX REPLACE "_suites\\.cmake$" "" _entry_base "${_entries}")
    get_filename_component(_entry_name "${_entry_base}" NAME)
    file(GENERATE OUTPUT ${_entry_base}_include.cmake CONTENT
"if(EXISTS [==[$<TARGET_FILE:${name}>]==])
  if(NOT EXISTS [==[${_entries}]==] OR
     NOT [==[${_entries}]==] IS_NEWER_THAN [==[$<TARGET_FILE:${name}>]==] OR
     NOT [==[${_entries}]==] IS_NEWER_THAN [==[${_base}_suites_args.cmake]==] OR
     NOT [==[${_entries}]==] IS_NEWER_THAN [==[${_script}]==])
    # In a scope of its own: ctest reads every folder's files in one.
    function(zp_list_suites)
      set(ARGS_FILE [==[${_base}_suites_args.cmake]==])
      include([==[${_script}]==])
    endfunction()
    zp_list_suites()
  endif()
  include([==[${_entries}]==])
else()
  add_test([==[${_entry_name}_NOT_BUILT]==] [==[${_entry_name}_NOT_BUILT]==])
endif()
")
    set_property(DIRECTORY ${_dir} APPEND PROPERTY TEST_INCLUDE_FILES ${_entry_base}_include.cmake)
  endforeach()
endfunction()

# zp_bench(NAME SOURCES ... DEPS ... [FIGURE regex]): a Google Benchmark program, never run
# by the tests; the benchmark folder's ctest runs it once (bench:NAME). FIGURE is the
# line of a program that prints figures of its own form instead of a benchmark table.
function(zp_bench name)
  cmake_parse_arguments(A "" "FIGURE" "SOURCES;DEPS" ${ARGN})
  # Sanitizer builds of benchmarks carry the same leak suppressions as the tests.
  add_executable(${name} ${A_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/lsan_suppressions.cc)
  target_link_libraries(${name} PRIVATE ${A_DEPS} benchmark::benchmark zp_warnings)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  # Each program once with its default arguments (ctest in the benchmark
  # folder): it runs to its end, exits 0, prints a figure, and no benchmark
  # of it gave up (ZpBenchOnce.cmake). No label; the test build registers
  # none of these.
  set(_figure)
  if(A_FIGURE)
    set(_figure "-DZP_BENCH_FIGURE=${A_FIGURE}")
  endif()
  add_test(NAME bench:${name}
    COMMAND ${CMAKE_COMMAND} -DZP_BENCH_PROGRAM=$<TARGET_FILE:${name}> ${_figure}
            -P ${PROJECT_SOURCE_DIR}/cmake/ZpBenchOnce.cmake)
  set_tests_properties(bench:${name} PROPERTIES TIMEOUT 3600)
endfunction()

# Generated files that follow from their sources and tools alone are kept in
# a cache that every build folder on the machine shares
# (cmake/ZpCachedStep.cmake); -DZP_RESOURCE_CACHE_DIR= (empty) makes them
# every time.
if(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
  set(_zp_cache_default "$ENV{XDG_CACHE_HOME}/zettrapad/build-resources")
elseif(DEFINED ENV{HOME} AND NOT "$ENV{HOME}" STREQUAL "")
  set(_zp_cache_default "$ENV{HOME}/.cache/zettrapad/build-resources")
else()
  set(_zp_cache_default "")
endif()
set(ZP_RESOURCE_CACHE_DIR "${_zp_cache_default}" CACHE PATH
    "Where generated files are kept for other build folders (empty: not kept)")

# zp_cached_step(NAME OUT STAMP KEY ... KEY_FILES ... [OUTPUTS ...] [DEPENDS ...]
#   COMMAND ...): the step COMMAND making its files into @OUT@, which then go
#   to OUT, through the cache. KEY names what the files follow from besides
#   the contents of KEY_FILES (tool versions, arguments); OUTPUTS names those
#   of the files that later steps read.
function(zp_cached_step name out stamp)
  cmake_parse_arguments(A "" "" "KEY;KEY_FILES;COMMAND;DEPENDS;OUTPUTS" ${ARGN})
  string(REPLACE ";" "," _key "${A_KEY}")
  set(_script ${PROJECT_SOURCE_DIR}/cmake/ZpCachedStep.cmake)
  set(_step ${CMAKE_CURRENT_BINARY_DIR}/${name}_step.cmake)
  file(GENERATE OUTPUT ${_step} CONTENT
"set(NAME [==[${name}]==])
set(KEY [==[${_key}]==])
set(KEY_FILES [==[${A_KEY_FILES}]==])
set(KEY_ROOT [==[${PROJECT_SOURCE_DIR}]==])
set(CACHE_DIR [==[${ZP_RESOURCE_CACHE_DIR}]==])
set(OUT [==[${out}]==])
set(STAMP [==[${stamp}]==])
set(COMMAND [==[${A_COMMAND}]==])
")
  add_custom_command(OUTPUT ${stamp} ${A_OUTPUTS}
    COMMAND ${CMAKE_COMMAND} -DZP_STEP=${_step} -P ${_script}
    DEPENDS ${A_KEY_FILES} ${A_DEPENDS} ${_script} ${_step}
    COMMENT "Making ${name}, or taking it from the cache"
    VERBATIM)
endfunction()

# zp_embed_file(NAME INPUT NAMESPACE FUNCTION INCLUDE): an object library NAME
#   holding the bytes of the (generated) file INPUT, which
#   `std::string_view NAMESPACE::FUNCTION()` returns; INCLUDE is the header that
#   declares it. The assembler reads the file (.incbin): written out as a C++
#   array, the skin took a minute to generate and another to compile. The
#   compiler cache does not see a file the assembler reads, so this object is
#   compiled without it, in a fraction of a second.
function(zp_embed_file name input namespace function include)
  set(_source ${CMAKE_CURRENT_BINARY_DIR}/${name}.cc)
  file(CONFIGURE OUTPUT ${_source} @ONLY CONTENT
"// Generated: the bytes of @input@.
#include \"@include@\"

extern \"C\" {
__attribute__((visibility(\"hidden\"))) extern const char @name@_begin[];
__attribute__((visibility(\"hidden\"))) extern const unsigned long long @name@_size;
}

asm(\".pushsection .rodata,\\\"a\\\",@progbits\\n\"
    \".balign 16\\n\"
    \".globl @name@_begin\\n.hidden @name@_begin\\n@name@_begin:\\n\"
    \".incbin \\\"@input@\\\"\\n\"
    \"@name@_end:\\n\"
    \".balign 8\\n\"
    \".globl @name@_size\\n.hidden @name@_size\\n@name@_size:\\n\"
    \".quad @name@_end - @name@_begin\\n\"
    \".popsection\\n\");

namespace @namespace@ {

std::string_view @function@() { return std::string_view(@name@_begin, @name@_size); }

}  // namespace @namespace@
")
  # The input among the sources runs its custom command before this target.
  add_library(${name} OBJECT ${_source} ${input})
  set_source_files_properties(${_source} PROPERTIES OBJECT_DEPENDS ${input})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  set_target_properties(${name} PROPERTIES CXX_COMPILER_LAUNCHER "")
endfunction()
