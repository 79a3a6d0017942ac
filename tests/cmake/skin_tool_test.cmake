# Runs the skin tool on a picture list of one picture beside one SVG icon,
# then on lists that make a file twice: a picture named twice, a line whose
# file is the icon's, two lines that make one file under other names. Each
# is refused naming what clashed, as the later source would silently replace
# what the earlier one's windows show.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}/source/icons/glyphs" "${WORK_DIR}/source/themes/default")
file(COPY "${RESOURCES}/themes/palettes.txt" DESTINATION "${WORK_DIR}/source/themes")
file(COPY "${RESOURCES}/themes/default/global.xml" DESTINATION "${WORK_DIR}/source/themes/default")
file(COPY "${RESOURCES}/icons/glyphs/clear.svg" DESTINATION "${WORK_DIR}/source/icons/glyphs")
file(COPY "${RESOURCES}/icons/btn_max_default.svg" DESTINATION "${WORK_DIR}/source/icons")

function(run_tool lines out_result out_error)
  file(WRITE "${WORK_DIR}/source/icons/skin_images.txt" "${lines}")
  file(REMOVE_RECURSE "${WORK_DIR}/stage" "${WORK_DIR}/stamp")
  execute_process(COMMAND ${SKIN_TOOL} "${WORK_DIR}/source" "${WORK_DIR}/stage"
                          "${WORK_DIR}/stamp"
                  RESULT_VARIABLE _result ERROR_VARIABLE _error OUTPUT_QUIET)
  set(${out_result} "${_result}" PARENT_SCOPE)
  set(${out_error} "${_error}" PARENT_SCOPE)
endfunction()

set(_close "free common/btn_white_close_ clear 24x24 states color=#FFFFFF\n")
run_tool("${_close}" _result _error)
if(NOT _result EQUAL 0)
  message(FATAL_ERROR "one picture was refused: ${_error}")
endif()
set(_common "${WORK_DIR}/stage/resources/themes/default/public/theme_free/common")
foreach(_made btn_white_close_default.png btn_white_close_hover@150.png btn_max_default.png)
  if(NOT EXISTS "${_common}/${_made}")
    message(FATAL_ERROR "${_made} was not made")
  endif()
endforeach()

# Each case: its name, the list after the one picture, and what the refusal
# must say (a regular expression).
set(_cases
  "a picture named twice"
  "free common/btn_white_close_ clear 16x16 states\n"
  "btn_white_close_ of set free is defined twice"

  "a line that makes the SVG icon's file"
  "free common/btn_max_default clear 16x16\n"
  "common/btn_max_default\\.png is made by both icons/btn_max_default\\.svg and skin_images\\.txt line 2 \\(free common/btn_max_default\\)"

  "a plain line that makes a state of another line"
  "\n# a comment\nfree common/btn_white_close_hover clear 16x16\n"
  "common/btn_white_close_hover\\.png is made by both skin_images\\.txt line 1 \\(free common/btn_white_close_\\) and skin_images\\.txt line 4 \\(free common/btn_white_close_hover\\)")
list(LENGTH _cases _count)
math(EXPR _last "${_count} - 1")
foreach(_at RANGE 0 ${_last} 3)
  math(EXPR _lines_at "${_at} + 1")
  math(EXPR _says_at "${_at} + 2")
  list(GET _cases ${_at} _name)
  list(GET _cases ${_lines_at} _lines)
  list(GET _cases ${_says_at} _says)
  run_tool("${_close}${_lines}" _result _error)
  if(_result EQUAL 0)
    message(FATAL_ERROR "${_name}: accepted")
  endif()
  if(NOT _error MATCHES "${_says}")
    message(FATAL_ERROR "${_name}: the refusal does not name both sources: ${_error}")
  endif()
  if(EXISTS "${WORK_DIR}/stamp")
    message(FATAL_ERROR "${_name}: the refused run left its stamp")
  endif()
endforeach()
