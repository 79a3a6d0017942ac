# Compiler settings shared by every target.
find_program(ZP_CCACHE ccache)
if(ZP_CCACHE)
  # One cache serves every clone on the machine, wherever it lies: paths inside
  # the clone are hashed relative to it and the build folder's path not at all.
  set(_zp_launcher env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${ZP_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${_zp_launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${_zp_launcher})
endif()

# lld links the program and the shared layers several times faster than the
# default linker; without it (scripts/setup not run yet) the default links.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld ZP_HAVE_LLD)
if(ZP_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# The program's relative relocations packed (DT_RELR): the loader reads a
# bitmap of a few KiB instead of 1.7 MiB of records, pages a start keeps
# resident. The switch also gives the program the glibc version need (2.36)
# without which the loader refuses the packed form; lld has it from 15 on, GNU
# ld from 2.38. A program linked at a fixed address (the sanitizers') has no
# relative relocations to pack. Used by zp_pack_relocations().
if(NOT ZP_SANITIZE)
  include(CheckCXXSourceCompiles)
  set(CMAKE_REQUIRED_QUIET ON)
  # The linker chosen above (a check does not see add_link_options); fatal
  # warnings, as an lld without the switch only warns of an unknown -z value.
  set(CMAKE_REQUIRED_LINK_OPTIONS -Wl,--fatal-warnings,-z,pack-relative-relocs)
  if(ZP_HAVE_LLD)
    list(PREPEND CMAKE_REQUIRED_LINK_OPTIONS -fuse-ld=lld)
  endif()
  check_cxx_source_compiles("int main() { return 0; }" ZP_LINKER_PACKS_RELOCS)
  if(NOT ZP_LINKER_PACKS_RELOCS)
    set(CMAKE_REQUIRED_LINK_OPTIONS -fuse-ld=bfd -Wl,--fatal-warnings,-z,pack-relative-relocs)
    check_cxx_source_compiles("int main() { return 0; }" ZP_BFD_PACKS_RELOCS)
  endif()
  unset(CMAKE_REQUIRED_LINK_OPTIONS)
  unset(CMAKE_REQUIRED_QUIET)
endif()
function(zp_pack_relocations target)
  if(ZP_SANITIZE)
    return()  # the checks' cached answers may come from a configure without it
  elseif(ZP_LINKER_PACKS_RELOCS)
    target_link_options(${target} PRIVATE -Wl,-z,pack-relative-relocs)
  elseif(ZP_BFD_PACKS_RELOCS)
    # After the directory's -fuse-ld=lld: the last choice is the one taken.
    target_link_options(${target} PRIVATE -fuse-ld=bfd -Wl,-z,pack-relative-relocs)
  endif()
endfunction()

# The functions a start runs, placed together at the head of the program's
# code: spread over its 16 MB, each one's page fault maps the cached pages
# around it, and a start held most of the code resident. The list
# (src/app/start_functions.txt, remade by scripts/start-functions) names their
# sections, so each function needs a section of its own; a section the code no
# longer has matches nothing. GNU ld takes them at the head of `.text` in its
# own default script (asked for with --verbose, for the program's link
# options); a second code section would hide them from valgrind's symbol
# reader. lld orders by symbol. The sanitizers' program keeps its layout.
if(NOT ZP_SANITIZE)
  add_compile_options(-ffunction-sections)
endif()
function(zp_order_start_functions target list)
  if(ZP_SANITIZE)
    return()
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${list})
  file(STRINGS ${list} sections REGEX "^[.]text[.]")
  if(ZP_HAVE_LLD AND NOT ZP_BFD_PACKS_RELOCS)
    set(symbols "")
    foreach(section IN LISTS sections)
      string(REGEX REPLACE "^[.]text[.]unlikely[.](.*)$" "\\1.cold" symbol "${section}")
      string(REGEX REPLACE "^[.]text[.](startup[.])?" "" symbol "${symbol}")
      string(APPEND symbols "${symbol}\n")
    endforeach()
    set(order "${CMAKE_CURRENT_BINARY_DIR}/${target}_start_symbols.txt")
    file(CONFIGURE OUTPUT ${order} CONTENT "${symbols}" @ONLY)
    target_link_options(${target} PRIVATE "LINKER:--symbol-ordering-file=${order}"
                        "LINKER:--no-warn-symbol-ordering")
  else()
    set(probe "${CMAKE_CURRENT_BINARY_DIR}/${target}_link_probe.cc")
    file(WRITE ${probe} "int main() { return 0; }\n")
    set(use_bfd "")
    if(ZP_HAVE_LLD)
      set(use_bfd -fuse-ld=bfd)
    endif()
    set(pack "")
    if(ZP_BFD_PACKS_RELOCS)
      set(pack -Wl,-z,pack-relative-relocs)
    endif()
    execute_process(
      COMMAND ${CMAKE_CXX_COMPILER} ${use_bfd} ${pack} -Wl,--verbose ${probe} -o ${probe}.out
      OUTPUT_VARIABLE verbose ERROR_QUIET RESULT_VARIABLE failed)
    set(head "  .text           :\n  {\n")
    string(FIND "${verbose}" "${head}" at)
    string(FIND "${verbose}" "\n==================================================\n" begin)
    string(FIND "${verbose}" "\n==================================================\n" end REVERSE)
    if(failed OR at LESS 0 OR begin LESS 0 OR end LESS_EQUAL begin)
      message(WARNING "The linker's default script was not found: the start's code stays spread")
      return()
    endif()
    math(EXPR begin "${begin} + 52")
    string(LENGTH "${head}" head_length)
    math(EXPR cut "${at} + ${head_length}")
    math(EXPR before_length "${cut} - ${begin}")
    math(EXPR after_length "${end} - ${cut}")
    string(SUBSTRING "${verbose}" ${begin} ${before_length} before)
    string(SUBSTRING "${verbose}" ${cut} ${after_length} after)
    set(placed "")
    foreach(section IN LISTS sections)
      string(APPEND placed "    *(${section})\n")
    endforeach()
    set(script "${CMAKE_CURRENT_BINARY_DIR}/${target}_start_order.ld")
    file(CONFIGURE OUTPUT ${script} CONTENT "${before}${placed}${after}\n" @ONLY)
    target_link_options(${target} PRIVATE "LINKER:-T,${script}")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${script})
  endif()
endfunction()

# Line tables are what a backtrace needs, and the program's build compiles a
# quarter faster without the variable tracking of full debug information.
add_compile_options($<$<CONFIG:RelWithDebInfo>:-g1>)

add_library(zp_warnings INTERFACE)
target_compile_options(zp_warnings INTERFACE -Wall -Wextra)
# GCC 12 at -O3 warns inside libstdc++ on `"text" + std::string` (its bug
# 105329) and on std::variant's storage: false alarms in every release build,
# gone in GCC 13. Debug, sanitizer and RelWithDebInfo builds keep both checks.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(zp_warnings INTERFACE
    $<$<CONFIG:Release>:-Wno-restrict>
    $<$<CONFIG:Release>:-Wno-stringop-overflow>)
  # Compiled one at a time, GCC 12 inlines differently and follows
  # std::variant's storage through a vector's growth, warning that members
  # read only once set may be used uninitialised (the same bug). That build
  # is there to show a missing include; the batched builds keep the check.
  if(NOT ZP_LAYER_UNITY)
    target_compile_options(zp_warnings INTERFACE -Wno-maybe-uninitialized)
  endif()
endif()
# The test command builds with warnings as errors, so a new one fails CI instead
# of drowning in the log; system headers are not warned about at all.
option(ZP_WERROR "Make the warnings of the project's own files errors" OFF)
if(ZP_WERROR)
  target_compile_options(zp_warnings INTERFACE -Werror)
endif()

if(ZP_SANITIZE)
  # Three of UBSan's checks were a third of every compile: an access through a
  # null pointer faults and ASan reports it with its stack, the out-of-bounds
  # access a wrapped pointer leads to is ASan's too, and the processors the
  # program runs on load misaligned data. The other checks (vptr among them,
  # which nothing else catches) stay.
  set(_zp_san -fsanitize=address,undefined -fno-sanitize=alignment,null,pointer-overflow
      -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_compile_options(${_zp_san})
  # Line tables are all a sanitizer report needs; full debug info in every
  # statically linked test program made the test tree tens of gigabytes.
  add_compile_options(-g1)
  # Sanitizer data needs millions of load-time relocations in a position-independent
  # program: linked at a fixed address, a test program is a third smaller and starts
  # several times faster.
  add_link_options($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-no-pie>)
  add_link_options(${_zp_san})
  # Debug builds check thread affinity anyway (kit/base/thread_checker.h); a
  # sanitizer build of another configuration keeps the checks on as well.
  add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:ZP_DCHECK_ALWAYS_ON>)
endif()

find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
