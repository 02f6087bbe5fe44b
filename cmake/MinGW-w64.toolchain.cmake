# Cross-building the Windows program with MinGW-w64 (Debian's g++-mingw-w64-x86-64-posix). The
# -posix compilers are named explicitly: the unsuffixed names may point at the thread model
# without std::thread.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TOVIK_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TOVIK_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TOVIK_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${TOVIK_MINGW}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${TOVIK_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# No MinGW DLLs beside the program: the C++ runtime and winpthreads linked in.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
# Windows programs built here run under Wine: CTest and test discovery go through this script.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh)
