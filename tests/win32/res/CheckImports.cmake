cmake_minimum_required(VERSION 3.25)
# Fails unless every DLL PROGRAM imports is one of Windows' own (no MinGW runtime, no C++ library,
# no Qt beside the program) and the program has a resource directory.
execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} RESULT_VARIABLE rc OUTPUT_VARIABLE dump ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} -p ${PROGRAM} failed: ${err}")
endif()

set(SYSTEM_DLLS kernel32 user32 gdi32 comdlg32 shell32 comctl32 advapi32 ole32 oleaut32 oleacc shlwapi uxtheme
  version msvcrt ucrtbase ntdll)
string(REGEX MATCHALL "DLL Name: [^\n]+" lines "${dump}")
if(NOT lines)
  message(FATAL_ERROR "${PROGRAM} imports no DLL at all: not the dump of a program")
endif()
set(foreign "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^DLL Name: *" "" dll "${line}")
  string(STRIP "${dll}" dll)
  string(TOLOWER "${dll}" name)
  string(REGEX REPLACE "\\.dll$" "" name "${name}")
  message(STATUS "imports ${dll}")
  if(NOT name IN_LIST SYSTEM_DLLS AND NOT name MATCHES "^api-ms-win-crt-[a-z0-9-]+$")
    list(APPEND foreign ${dll})
  endif()
endforeach()
if(foreign)
  message(FATAL_ERROR "${PROGRAM} imports DLLs that Windows does not have: ${foreign}")
endif()

# The resource directory, with the two kinds Windows itself shows: the icon group (type 14) and
# the version block (type 16), each a top-level entry of its type table.
if(NOT dump MATCHES "The \\.rsrc Resource Directory section")
  message(FATAL_ERROR "${PROGRAM} has no resource directory")
endif()
foreach(type 00000e 000010)
  if(NOT dump MATCHES "\n[0-9a-f]+   Entry: ID: 0x${type},")
    message(FATAL_ERROR "${PROGRAM}'s resources have no entry of type 0x${type}")
  endif()
endforeach()
