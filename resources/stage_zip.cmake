# Run as a script (cmake -P): copies the skin's source files (FILES, named
# from SOURCE, set by FILES_LIST) into STAGE/resources beside the generated
# part there, and zips STAGE/resources into ZIP, entries under "resources/".
include(${FILES_LIST})
foreach(_f ${FILES})
  get_filename_component(_dir "${STAGE}/resources/${_f}" DIRECTORY)
  file(MAKE_DIRECTORY "${_dir}")
  file(COPY_FILE "${SOURCE}/${_f}" "${STAGE}/resources/${_f}")
endforeach()
# The files alone, in byte order: the same files make the same archive (a
# named folder would be walked in the disk's order).
file(GLOB_RECURSE _entries LIST_DIRECTORIES false RELATIVE "${STAGE}" "${STAGE}/resources/*")
list(SORT _entries)
list(JOIN _entries "\n" _listing)
file(WRITE "${ZIP}.files" "${_listing}\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf "${ZIP}" --format=zip "--files-from=${ZIP}.files"
                WORKING_DIRECTORY "${STAGE}" RESULT_VARIABLE _result)
file(REMOVE "${ZIP}.files")
if(NOT _result EQUAL 0)
  message(FATAL_ERROR "could not zip ${STAGE}/resources")
endif()
