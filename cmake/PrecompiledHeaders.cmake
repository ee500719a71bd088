# Precompiled headers: the standard library's and Boost's headers that most
# sources include are parsed once per target into a precompiled header,
# which every compilation of the target (every unity batch) loads in place
# of parsing them again. Only headers from outside the project are listed:
# a project header changes often, and one listed here would make every
# source of the target depend on it, so touching it would rebuild them all.
#
# The sources still include what they use; the precompiled header only
# saves the parsing. A header widely included but listed in no source here
# should not join the list just to save that (SDL's and Lua's headers stay
# out of the project's widely included headers and out of this list).
option(QUARN_PCH "Precompile the common standard and Boost headers" ON)

set(QUARN_PCH_HEADERS
  <algorithm>
  <array>
  <cmath>
  <cstdint>
  <fstream>
  <functional>
  <map>
  <memory>
  <optional>
  <sstream>
  <stdexcept>
  <string>
  <string_view>
  <unordered_map>
  <utility>
  <vector>
  <boost/filesystem/operations.hpp>
  <boost/filesystem/path.hpp>)

# The test programs add GoogleTest and what the tests use most beside it.
set(QUARN_TEST_PCH_HEADERS
  ${QUARN_PCH_HEADERS}
  <random>
  <set>
  <gtest/gtest.h>)

# Gives TARGET the precompiled header of HEADERS.
function(quarn_precompile_headers target)
  if(QUARN_PCH)
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()

# TARGET uses the precompiled header of FROM, which was built with the same
# compile options.
function(quarn_reuse_precompiled_headers target from)
  if(QUARN_PCH)
    target_precompile_headers(${target} REUSE_FROM ${from})
  endif()
endfunction()
