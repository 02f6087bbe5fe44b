# Fails when clang-format would change a C++ file of the source tree (build folders aside).
# Usage: cmake -DCLANG_FORMAT=... -DROOT=... -P CheckFormat.cmake
cmake_policy(SET CMP0009 NEW)
file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/*.cpp ${ROOT}/*.h)
list(FILTER files EXCLUDE REGEX "^build")
execute_process(COMMAND ${CLANG_FORMAT} --dry-run -Werror ${files}
  WORKING_DIRECTORY ${ROOT} RESULT_VARIABLE status ERROR_VARIABLE report)
if(NOT status EQUAL 0)
  string(REGEX MATCHALL "[^\n:]+:[0-9]+:[0-9]+: error: code should be clang-formatted" faults "${report}")
  list(TRANSFORM faults REPLACE ":[0-9]+:[0-9]+: error: code should be clang-formatted" "")
  list(REMOVE_DUPLICATES faults)
  string(REPLACE ";" "\n  " faults "${faults}")
  message(FATAL_ERROR "Not in the project's style; clang-format -i would change:\n  ${faults}")
endif()
list(LENGTH files count)
message(STATUS "All ${count} C++ files are in the project's style")
