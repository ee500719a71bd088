# Run after a test program is built (cmake -P): lists the program's tests and
# writes CTest tests that each run up to SUITES_PER_PROCESS whole test suites
# in one process (--gtest_filter=<suite>.*:<suite>.*...), named after their
# suites joined by "+". A process per test case, and later one per suite,
# cost more in start-up (sanitizer, the game library, the shared fixtures)
# than most of the tests themselves. Suites named in OWN_PROCESS_SUITES (a
# |-list) get a process of their own; suites named in PER_CASE_SUITES (a
# |-list) keep one CTest test per case, for tests that must not share a
# process.
#
# Inputs: TEST_EXECUTABLE, CTEST_FILE, WORKING_DIRECTORY, TEST_ENVIRONMENT,
# TEST_ENVIRONMENT_MODIFICATION, PER_CASE_SUITES, OWN_PROCESS_SUITES,
# SUITES_PER_PROCESS, TEST_PREFIX.
cmake_policy(SET CMP0057 NEW)
string(REPLACE "|" ";" PER_CASE_SUITES "${PER_CASE_SUITES}")
string(REPLACE "|" ";" OWN_PROCESS_SUITES "${OWN_PROCESS_SUITES}")
if(NOT SUITES_PER_PROCESS OR SUITES_PER_PROCESS LESS 1)
  set(SUITES_PER_PROCESS 1)
endif()
if(NOT EXISTS "${TEST_EXECUTABLE}")
  message(FATAL_ERROR "No test program at ${TEST_EXECUTABLE}")
endif()

execute_process(
  COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
  WORKING_DIRECTORY "${WORKING_DIRECTORY}"
  TIMEOUT 60
  RESULT_VARIABLE status
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "Listing the tests of ${TEST_EXECUTABLE} failed (${status}):\n${listing}\n${errors}")
endif()

string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")

set(out "")
set(suite "")
set(suites "")
macro(quarn_add_ctest name filter)
  string(APPEND out
    "add_test([==[${TEST_PREFIX}${name}]==] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${filter}]==])\n"
    "set_tests_properties([==[${TEST_PREFIX}${name}]==] PROPERTIES"
    " WORKING_DIRECTORY [==[${WORKING_DIRECTORY}]==]")
  if(TEST_ENVIRONMENT)
    string(APPEND out " ENVIRONMENT [==[${TEST_ENVIRONMENT}]==]")
  endif()
  if(TEST_ENVIRONMENT_MODIFICATION)
    string(APPEND out " ENVIRONMENT_MODIFICATION [==[${TEST_ENVIRONMENT_MODIFICATION}]==]")
  endif()
  string(APPEND out ")\n")
endmacro()

# The suites gathered for the next shared process.
set(shared_names "")
set(shared_filter "")
set(shared_count 0)
macro(quarn_flush_shared)
  if(shared_count GREATER 0)
    quarn_add_ctest("${shared_names}" "${shared_filter}")
  endif()
  set(shared_names "")
  set(shared_filter "")
  set(shared_count 0)
endmacro()

foreach(line IN LISTS lines)
  # Comments (the parameters of typed or value-parameterized tests).
  string(REGEX REPLACE " *#.*$" "" line "${line}")
  if(line STREQUAL "")
    continue()
  endif()
  if(line MATCHES "^[^ ].*\\.$")
    # "Suite." on a line of its own.
    string(REGEX REPLACE "\\.$" "" suite "${line}")
    if(suite IN_LIST OWN_PROCESS_SUITES)
      quarn_add_ctest("${suite}" "${suite}.*")
    elseif(NOT suite IN_LIST PER_CASE_SUITES)
      if(shared_count GREATER 0)
        string(APPEND shared_names "+")
        string(APPEND shared_filter ":")
      endif()
      string(APPEND shared_names "${suite}")
      string(APPEND shared_filter "${suite}.*")
      math(EXPR shared_count "${shared_count} + 1")
      if(shared_count GREATER_EQUAL SUITES_PER_PROCESS)
        quarn_flush_shared()
      endif()
    endif()
    list(APPEND suites "${suite}")
  elseif(NOT line MATCHES "^  ")
    # Anything else the program prints ("Running main() ...").
    set(suite "")
  elseif(suite AND suite IN_LIST PER_CASE_SUITES)
    string(STRIP "${line}" test_case)
    quarn_add_ctest("${suite}.${test_case}" "${suite}.${test_case}")
  endif()
endforeach()

quarn_flush_shared()

if(NOT suites)
  message(FATAL_ERROR "${TEST_EXECUTABLE} lists no tests")
endif()
file(WRITE "${CTEST_FILE}" "${out}")
