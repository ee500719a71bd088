# Third-party libraries, all from Debian packages.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
# Lua built as C++: lua_error unwinds as a C++ exception, so destructors of
# C++ frames between a Lua call and its error run.
pkg_check_modules(LUA REQUIRED IMPORTED_TARGET lua5.3-c++)

set(Boost_NO_WARN_NEW_VERSIONS ON)
find_package(Boost 1.74 REQUIRED COMPONENTS filesystem system)
find_package(OpenSSL REQUIRED)
find_package(Threads REQUIRED)
find_package(tsl-ordered-map QUIET)
if(NOT TARGET tsl::ordered_map)
  add_library(tsl_ordered_map INTERFACE)
  add_library(tsl::ordered_map ALIAS tsl_ordered_map)
endif()
