# Fails when a registered test has no TIMEOUT property of its own.
# Run as: cmake -DCTEST=<ctest> -DBUILD_DIR=<build tree> -P EveryTestHasATimeLimit.cmake
execute_process(COMMAND "${CTEST}" --show-only=json-v1
  WORKING_DIRECTORY "${BUILD_DIR}"
  OUTPUT_FILE "${BUILD_DIR}/ctest-tests.json"
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "ctest --show-only failed: ${result}")
endif()

# The listing is indented by nesting: a test's name stands at six blanks, its properties deeper.
# Brackets and semicolons are taken out first, as CMake's lists give them a meaning of their own.
file(READ "${BUILD_DIR}/ctest-tests.json" listing)
string(REGEX REPLACE "[][;\\]" "_" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(current "")
set(limited FALSE)
set(missing "")
set(seen 0)
foreach(line IN LISTS lines)
  if(line MATCHES "^      \"name\" : \"(.*)\",?$")
    if(NOT current STREQUAL "" AND NOT limited)
      list(APPEND missing "${current}")
    endif()
    set(current "${CMAKE_MATCH_1}")
    set(limited FALSE)
    math(EXPR seen "${seen} + 1")
  elseif(line MATCHES "\"name\" : \"TIMEOUT\"")
    set(limited TRUE)
  endif()
endforeach()
if(NOT current STREQUAL "" AND NOT limited)
  list(APPEND missing "${current}")
endif()
if(seen EQUAL 0)
  message(FATAL_ERROR "no test found in the listing; its format may have changed")
endif()
if(missing)
  list(JOIN missing "\n  " text)
  message(FATAL_ERROR "Tests without a time limit:\n  ${text}")
endif()
