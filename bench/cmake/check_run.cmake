# One benchmark program in a check run (bench/run_length.hpp): run once,
# briefly, on SDL's dummy drivers. It passes when the program exits with 0
# and prints a line matching each of its figures; the figures' values are
# not judged.
#
#   cmake -DPROGRAM=<path> -DFIGURES=<regex>[;<regex>...] -P check_run.cmake
set(ENV{QUARN_BENCH_CHECK} 1)
set(ENV{SDL_VIDEODRIVER} dummy)
set(ENV{SDL_AUDIODRIVER} dummy)
execute_process(
  COMMAND "${PROGRAM}"
  RESULT_VARIABLE status
  OUTPUT_VARIABLE output
  ERROR_VARIABLE errors)
message("${output}${errors}")
get_filename_component(name "${PROGRAM}" NAME)
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "${name} ended with ${status}")
endif()
foreach(figure IN LISTS FIGURES)
  if(NOT output MATCHES "${figure}")
    message(FATAL_ERROR "${name} printed no figure matching \"${figure}\"")
  endif()
endforeach()
