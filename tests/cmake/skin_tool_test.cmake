# Runs the skin tool on a picture list of one picture, then of the same
# picture named twice: the second is refused, as the later line would
# silently replace what the earlier one's windows show.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}/source/icons/glyphs" "${WORK_DIR}/source/themes/default")
file(COPY "${RESOURCES}/themes/palettes.txt" DESTINATION "${WORK_DIR}/source/themes")
file(COPY "${RESOURCES}/themes/default/global.xml" DESTINATION "${WORK_DIR}/source/themes/default")
file(COPY "${RESOURCES}/icons/glyphs/clear.svg" DESTINATION "${WORK_DIR}/source/icons/glyphs")

function(run_tool lines out_result out_error)
  file(WRITE "${WORK_DIR}/source/icons/skin_images.txt" "${lines}")
  file(REMOVE_RECURSE "${WORK_DIR}/stage")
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
set(_made "${WORK_DIR}/stage/resources/themes/default/public/theme_free/common/btn_white_close_default.png")
if(NOT EXISTS "${_made}")
  message(FATAL_ERROR "the picture was not drawn")
endif()

run_tool("${_close}free common/btn_white_close_ clear 16x16 states\n" _result _error)
if(_result EQUAL 0)
  message(FATAL_ERROR "a picture named twice was accepted")
endif()
if(NOT _error MATCHES "btn_white_close_ of set free is defined twice")
  message(FATAL_ERROR "the refusal does not name the picture: ${_error}")
endif()
