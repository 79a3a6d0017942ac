# Run as a script (cmake -P): a build step that makes files into a folder,
# taken from a cache shared by every build folder on the machine when a step
# with the same key made them before. For the skin's generated pictures,
# whose files follow from their sources and tools alone and whose drawing
# (ImageMagick's colour reduction of every GIF frame above all) costs more
# than the rest of a warm build. ZP_STEP names a file that sets:
#   NAME       the step's name in the cache (the last entries of each are kept)
#   KEY        text naming what else the files follow from (tool versions,
#              arguments)
#   KEY_FILES  files whose contents join the key, and their names: from
#              KEY_ROOT for the files under it (so that every clone has the
#              same key), else in full
#   CACHE_DIR  the cache's folder; empty: none, the step always runs
#   OUT        the folder the files go to
#   STAMP      written once OUT holds them
#   COMMAND    the step, run with @OUT@ in its arguments replaced by an empty
#              folder of its own
cmake_minimum_required(VERSION 3.25)
include(${ZP_STEP})

set(_key "${KEY}")
foreach(_file ${KEY_FILES})
  file(SHA256 "${_file}" _hash)
  file(RELATIVE_PATH _rel "${KEY_ROOT}" "${_file}")
  if(_rel MATCHES "^\\.\\./")
    set(_rel "${_file}")
  endif()
  string(APPEND _key "\n${_rel} ${_hash}")
endforeach()
string(SHA256 _key "${_key}")
set(_entry "${CACHE_DIR}/${NAME}-${_key}.tar")

set(_taken OFF)
if(CACHE_DIR AND EXISTS "${_entry}")
  file(MAKE_DIRECTORY "${OUT}")
  # Extracted files are new: a step after this one compares their times.
  execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf "${_entry}" --touch
                  WORKING_DIRECTORY "${OUT}" RESULT_VARIABLE _result
                  OUTPUT_QUIET ERROR_QUIET)
  if(_result EQUAL 0)
    set(_taken ON)
    file(TOUCH_NOCREATE "${_entry}")
  else()
    # A damaged entry is made again.
    file(REMOVE "${_entry}")
  endif()
endif()

if(NOT _taken)
  get_filename_component(_stamp_dir "${STAMP}" DIRECTORY)
  string(RANDOM LENGTH 12 _tag)
  set(_work "${_stamp_dir}/${NAME}.${_tag}.work")
  file(REMOVE_RECURSE "${_work}")
  file(MAKE_DIRECTORY "${_work}/files")
  string(REPLACE "@OUT@" "${_work}/files" _command "${COMMAND}")
  execute_process(COMMAND ${_command} RESULT_VARIABLE _result)
  if(NOT _result EQUAL 0)
    file(REMOVE_RECURSE "${_work}")
    message(FATAL_ERROR "${NAME}: the step failed (${_result})")
  endif()
  file(MAKE_DIRECTORY "${OUT}")
  file(COPY "${_work}/files/" DESTINATION "${OUT}")
  if(CACHE_DIR)
    file(MAKE_DIRECTORY "${CACHE_DIR}")
    set(_tar "${CACHE_DIR}/${NAME}-${_key}.${_tag}.tmp")
    execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf "${_tar}" .
                    WORKING_DIRECTORY "${_work}/files" RESULT_VARIABLE _result)
    # A rename, so that a build beside this one reads a whole entry or none.
    if(_result EQUAL 0)
      file(RENAME "${_tar}" "${_entry}" RESULT _renamed)
    endif()
    file(REMOVE "${_tar}")
    file(GLOB _entries "${CACHE_DIR}/${NAME}-*.tar")
    set(_dated)
    foreach(_e ${_entries})
      file(TIMESTAMP "${_e}" _when "%Y%m%d%H%M%S" UTC)
      list(APPEND _dated "${_when} ${_e}")
    endforeach()
    list(SORT _dated ORDER DESCENDING)
    list(LENGTH _dated _count)
    # Four entries a step: worktrees at other commits keep theirs.
    if(_count GREATER 4)
      list(SUBLIST _dated 4 -1 _old)
      foreach(_e ${_old})
        string(REGEX REPLACE "^[0-9]+ " "" _e "${_e}")
        file(REMOVE "${_e}")
      endforeach()
    endif()
  endif()
  file(REMOVE_RECURSE "${_work}")
endif()
file(WRITE "${STAMP}" "${_key}\n")
