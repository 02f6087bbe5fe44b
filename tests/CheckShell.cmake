# Fails when shellcheck (at its default severity, following sourced files) finds anything in a shell
# script of the source tree (build folders aside): every *.sh file, and every file whose first line
# runs a shell.
# Usage: cmake -DSHELLCHECK=... -DROOT=... -P CheckShell.cmake
cmake_policy(SET CMP0009 NEW)
file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/*)
list(FILTER files EXCLUDE REGEX "^(build|\\.git)")
set(scripts)
foreach(file IN LISTS files)
  if(file MATCHES "\\.sh$")
    list(APPEND scripts ${file})
    continue()
  endif()
  file(READ ${ROOT}/${file} head LIMIT 128)
  if(head MATCHES "^#![^\n]*[/ ](ba|da|k)?sh[ \n]")
    list(APPEND scripts ${file})
  endif()
endforeach()
if(NOT scripts)
  message(FATAL_ERROR "No shell scripts found under ${ROOT}")
endif()
execute_process(COMMAND ${SHELLCHECK} --external-sources --format=gcc ${scripts}
  WORKING_DIRECTORY ${ROOT} RESULT_VARIABLE status OUTPUT_VARIABLE report ERROR_VARIABLE errors)
list(LENGTH scripts count)
if(NOT status EQUAL 0)
  # Verbatim, one finding a line: FILE:LINE:COLUMN: LEVEL: WHAT [CODE].
  message(NOTICE "${report}${errors}")
  string(REGEX MATCHALL "(^|\n)[^\n:]+:[0-9]+:[0-9]+: " faulty "${report}")
  list(TRANSFORM faulty REPLACE "^\n?([^:]+):.*" "\\1")
  list(REMOVE_DUPLICATES faulty)
  string(REPLACE ";" "\n  " faulty "${faulty}")
  message(FATAL_ERROR "shellcheck finds faults (listed above) in:\n  ${faulty}")
endif()
message(STATUS "All ${count} shell scripts pass shellcheck")
