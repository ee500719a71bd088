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

# The launcher's font, under the name the launcher opens.
set(QUARN_LAUNCHER_FONT_SOURCE /usr/share/fonts/truetype/ttf-bitstream-vera/VeraMono.ttf)
set(QUARN_LAUNCHER_FONT_DIR "${QUARN_PROGRAM_DIR}/font/Bitstream Sans Vera Mono")
set(QUARN_LAUNCHER_FONT_COMMANDS "")
set(QUARN_LAUNCHER_FONT_DEPENDS "")
if(EXISTS "${QUARN_LAUNCHER_FONT_SOURCE}")
  set(QUARN_LAUNCHER_FONT_COMMANDS
    COMMAND ${CMAKE_COMMAND} -E make_directory "${QUARN_LAUNCHER_FONT_DIR}"
    COMMAND ${CMAKE_COMMAND} -E copy "${QUARN_LAUNCHER_FONT_SOURCE}"
            "${QUARN_LAUNCHER_FONT_DIR}/Bitstream Sans Vera Mono.ttf")
  set(QUARN_LAUNCHER_FONT_DEPENDS "${QUARN_LAUNCHER_FONT_SOURCE}")
else()
  message(WARNING "VeraMono.ttf (package ttf-bitstream-vera) is missing: the launcher will not find its font")
endif()

# The changelog, licence and credits lie in the parent folder of the program
# folder, where the About menu reads them.
set(QUARN_ABOUT_FILES
  "${CMAKE_SOURCE_DIR}/CHANGELOG.md"
  "${CMAKE_SOURCE_DIR}/CHANGELOG-jp.md"
  "${CMAKE_SOURCE_DIR}/LICENSE.txt"
  "${CMAKE_SOURCE_DIR}/CREDITS.txt")

set(QUARN_RUNTIME_STAMP "${CMAKE_BINARY_DIR}/runtime.stamp")
add_custom_command(
  OUTPUT "${QUARN_RUNTIME_STAMP}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${QUARN_PROGRAM_DIR}"
  COMMAND ${CMAKE_COMMAND} -E copy_directory "${QUARN_RUNTIME_SRC}" "${QUARN_PROGRAM_DIR}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${QUARN_PROGRAM_DIR}/font"
  COMMAND ${CMAKE_COMMAND} -E copy ${QUARN_FONT_FILES} "${QUARN_PROGRAM_DIR}/font/"
  ${QUARN_LAUNCHER_FONT_COMMANDS}
  COMMAND ${CMAKE_COMMAND} -E copy ${QUARN_ABOUT_FILES} "${QUARN_PROGRAM_DIR}/.."
  COMMAND ${CMAKE_COMMAND} -E touch "${QUARN_RUNTIME_STAMP}"
  DEPENDS ${QUARN_RUNTIME_FILES} ${QUARN_FONT_FILES} ${QUARN_ABOUT_FILES} ${QUARN_LAUNCHER_FONT_DEPENDS}
  COMMENT "Assembling the program folder"
  VERBATIM)
add_custom_target(quarn_runtime ALL DEPENDS "${QUARN_RUNTIME_STAMP}")
