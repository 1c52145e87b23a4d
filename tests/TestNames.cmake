# Every CTest name says what it tests, so `ctest -R` can pick it: a parameterised case is named
# by its own name generator, never by its index ("/3") or a dump of its bytes ("8-byte object <..>").
# cmake -DBUILD_DIR=... -P TestNames.cmake
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND ${CMAKE_CTEST_COMMAND} -N WORKING_DIRECTORY ${BUILD_DIR}
                OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "TestNames: ctest -N failed (${status})")
endif()
string(REGEX MATCHALL "Test +#[0-9]+: [^\n]+" tests "${listing}")
list(LENGTH tests count)
if(count LESS 100)
  message(FATAL_ERROR "TestNames: only ${count} tests listed; the listing was:\n${listing}")
endif()
set(unreadable "")
foreach(line IN LISTS tests)
  string(REGEX REPLACE "Test +#[0-9]+: " "" name "${line}")
  if(name MATCHES "byte object|/[0-9]+$|/[0-9]+\\.|[<> ]")
    string(APPEND unreadable "\n  ${name}")
  endif()
endforeach()
if(unreadable)
  message(FATAL_ERROR "TestNames: these names cannot be picked by ctest -R:${unreadable}")
endif()
