# Assembles the program folder: the executables sit beside data/, graphic/,
# font/, map/, sound/ and mod/. Sources of those files live under runtime/;
# fonts come from Debian's font packages.
set(QUARN_RUNTIME_SRC "${CMAKE_SOURCE_DIR}/runtime")
file(GLOB_RECURSE QUARN_RUNTIME_FILES CONFIGURE_DEPENDS "${QUARN_RUNTIME_SRC}/*")

set(QUARN_FONT_FILES "")
foreach(font IN ITEMS
    /usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf
    /usr/share/fonts/truetype/vlgothic/VL-PGothic-Regular.ttf)
  if(EXISTS "${font}")
    list(APPEND QUARN_FONT_FILES "${font}")
  endif()
endforeach()

set(QUARN_RUNTIME_STAMP "${CMAKE_BINARY_DIR}/runtime.stamp")
add_custom_command(
  OUTPUT "${QUARN_RUNTIME_STAMP}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${QUARN_PROGRAM_DIR}"
  COMMAND ${CMAKE_COMMAND} -E copy_directory "${QUARN_RUNTIME_SRC}" "${QUARN_PROGRAM_DIR}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${QUARN_PROGRAM_DIR}/font"
  COMMAND ${CMAKE_COMMAND} -E copy ${QUARN_FONT_FILES} "${QUARN_PROGRAM_DIR}/font/"
  COMMAND ${CMAKE_COMMAND} -E touch "${QUARN_RUNTIME_STAMP}"
  DEPENDS ${QUARN_RUNTIME_FILES} ${QUARN_FONT_FILES}
  COMMENT "Assembling the program folder"
  VERBATIM)
add_custom_target(quarn_runtime ALL DEPENDS "${QUARN_RUNTIME_STAMP}")
