# Draws a turning arc, eight frames, at every scale, into FOLDER (ImageMagick's
# convert): NAME (default "icon_loading", the automatic-login window's) of
# SIDE pixels at 100 % (default 32).
if(NOT NAME)
  set(NAME icon_loading)
endif()
if(NOT SIDE)
  set(SIDE 32)
endif()
foreach(_scale 100 115 125 150 175 200)
  math(EXPR _side "${SIDE} * ${_scale} / 100")
  math(EXPR _inset "4 * ${_scale} / 100")
  math(EXPR _far "${_side} - ${_inset}")
  math(EXPR _stroke "(3 * ${_scale} + 50) / 100")
  set(_frames)
  foreach(_step RANGE 0 7)
    math(EXPR _from "${_step} * 45")
    math(EXPR _to "${_from} + 270")
    list(APPEND _frames "(" -size ${_side}x${_side} xc:none -fill none -stroke "#3B7CFF"
         -strokewidth ${_stroke} -draw "arc ${_inset},${_inset} ${_far},${_far} ${_from},${_to}" ")")
  endforeach()
  if(_scale EQUAL 100)
    set(_name ${NAME}.gif)
  else()
    set(_name ${NAME}@${_scale}.gif)
  endif()
  # One colour over transparency fits a GIF's palette as it is: without
  # dithering the file is the same, and each frame's 128 MB dithering table
  # (5 CPU-s for the six files) is not made.
  execute_process(
    COMMAND convert +dither -delay 10 -loop 0 -dispose background ${_frames} ${FOLDER}/${_name}
    RESULT_VARIABLE _result)
  if(NOT _result EQUAL 0)
    message(FATAL_ERROR "convert could not draw ${_name}")
  endif()
endforeach()
