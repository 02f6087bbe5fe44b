# cmake -DDIR=<platform folder> -DSTAMP=<file> -P CheckSharedIncludes.cmake
# The layer's shared code (DIR/*.h, DIR/*.cpp) serves every backend: it includes only the C++
# library (<name>) and the layer's own shared headers ("platform/Name.h"), never a system
# interface (POSIX, Qt, Win32) nor a backend's header; those belong in the backend's folder. The
# one exception: WindowsNames.h takes the names the layer shares with Windows from <windows.h>.
file(GLOB files ${DIR}/*.h ${DIR}/*.cpp)
set(refused "")
foreach(file IN LISTS files)
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS lines)
    if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*<windows\\.h>" AND file MATCHES "/WindowsNames\\.h$")
      continue()
    endif()
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*(<[a-z_]+>|\"platform/[A-Za-z]+\\.h\")")
      string(APPEND refused "\n  ${file}: ${line}")
    endif()
  endforeach()
endforeach()
if(refused)
  message(FATAL_ERROR "The platform's shared code includes a system or backend header:${refused}")
endif()
file(TOUCH ${STAMP})
