# The icon converter (tools/IconPng.cpp) as the build machine's own program, for builds whose
# compiler makes programs for another system: the browser's site takes its icons from it.
find_program(TOVIK_HOST_CXX NAMES c++ g++ REQUIRED)
find_program(TOVIK_HOST_PKG_CONFIG NAMES pkg-config PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
execute_process(COMMAND ${TOVIK_HOST_PKG_CONFIG} --cflags --libs Qt6Gui OUTPUT_VARIABLE qt_flags
  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
separate_arguments(qt_flags UNIX_COMMAND "${qt_flags}")
set(TOVIK_HOST_ICON_PNG ${PROJECT_BINARY_DIR}/host/icon-png)
set(sources ${PROJECT_SOURCE_DIR}/tools/IconPng.cpp ${PROJECT_SOURCE_DIR}/platform/qt/Resources.cpp)
add_custom_command(OUTPUT ${TOVIK_HOST_ICON_PNG}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/host
  COMMAND ${TOVIK_HOST_CXX} -std=c++20 -O2 -fPIC -I${PROJECT_SOURCE_DIR} -o ${TOVIK_HOST_ICON_PNG} ${sources} ${qt_flags}
  DEPENDS ${sources} ${PROJECT_SOURCE_DIR}/platform/qt/Resources.h
  COMMENT "Building the icon converter for the build machine" VERBATIM)
