# Draws the pictures of guide page PAGE into FOLDER/guide<p>/guide<p>_<i>[@scale].gif:
# three SVG frames each (a card with the page's number and a bar that grows),
# rendered by rsvg-convert and put together by gifsicle, at every scale.
set(_images "1 1 754" "2 1 754" "2 2 348" "3 1 754" "3 2 574" "4 1 754" "5 1 754"
            "6 1 754" "6 2 574" "7 1 754" "7 2 348" "8 1 754" "8 2 348")
set(_work ${FOLDER}/frames${PAGE})
file(MAKE_DIRECTORY ${_work})
foreach(_entry ${_images})
  separate_arguments(_parts UNIX_COMMAND "${_entry}")
  list(GET _parts 0 _page)
  list(GET _parts 1 _image)
  list(GET _parts 2 _width)
  if(NOT _page EQUAL PAGE)
    continue()
  endif()
  file(MAKE_DIRECTORY ${FOLDER}/guide${_page})
  set(_svgs)
  foreach(_frame 1 2 3)
    math(EXPR _bar "(${_width} - 96) * ${_frame} / 3")
    math(EXPR _card "${_width} - 48")
    set(_svg ${_work}/g${_page}_${_image}_${_frame}.svg)
    file(WRITE ${_svg} "<svg xmlns='http://www.w3.org/2000/svg' width='${_width}' height='484' viewBox='0 0 ${_width} 484'>
<rect width='${_width}' height='484' fill='#F3F6FD'/>
<rect x='24' y='24' width='${_card}' height='436' rx='12' fill='#FFFFFF'/>
<text x='48' y='120' font-family='sans-serif' font-size='56' font-weight='bold' fill='#3B7CFF'>${_page}</text>
<text x='48' y='170' font-family='sans-serif' font-size='22' fill='#333333'>ZettraPad ${_page}-${_image}</text>
<rect x='48' y='400' width='${_bar}' height='12' rx='6' fill='#3B7CFF'/>
</svg>")
    list(APPEND _svgs ${_svg})
  endforeach()
  foreach(_scale 100 115 125 150 175 200)
    math(EXPR _w "(${_width} * ${_scale} + 50) / 100")
    math(EXPR _h "(484 * ${_scale} + 50) / 100")
    if(_scale EQUAL 100)
      set(_name guide${_page}_${_image}.gif)
    else()
      set(_name guide${_page}_${_image}@${_scale}.gif)
    endif()
    set(_pngs)
    set(_n 0)
    foreach(_svg ${_svgs})
      math(EXPR _n "${_n} + 1")
      set(_png ${_work}/f${_n}.png)
      execute_process(COMMAND rsvg-convert -w ${_w} -h ${_h} -o ${_png} ${_svg}
                      RESULT_VARIABLE _r1)
      if(NOT _r1 EQUAL 0)
        message(FATAL_ERROR "could not draw a frame of ${_name}")
      endif()
      list(APPEND _pngs ${_png})
    endforeach()
    execute_process(COMMAND convert ${_pngs} ${_work}/joined.gif RESULT_VARIABLE _r2)
    execute_process(COMMAND gifsicle --delay 60 --loopcount=forever -O2 ${_work}/joined.gif
                    OUTPUT_FILE ${FOLDER}/guide${_page}/${_name} RESULT_VARIABLE _r3)
    if(NOT _r2 EQUAL 0 OR NOT _r3 EQUAL 0)
      message(FATAL_ERROR "could not join ${_name}")
    endif()
  endforeach()
endforeach()
file(REMOVE_RECURSE ${_work})
