# The picture generator as the build machine's own program (a tool of the build, like the Windows
# build's resource script generator), under the name the resources' tests run it by; a test
# that runs it depends on tovik-resgen-host.
find_program(TOVIK_HOST_CXX NAMES c++ g++ REQUIRED)
set(TOVIK_HOST_RESGEN ${PROJECT_BINARY_DIR}/host/resgen)
add_custom_command(OUTPUT ${TOVIK_HOST_RESGEN}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/host
  COMMAND ${TOVIK_HOST_CXX} -std=c++20 -O2 -o ${TOVIK_HOST_RESGEN} ${PROJECT_SOURCE_DIR}/tools/ResGen.cpp
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/ResGen.cpp ${PROJECT_SOURCE_DIR}/tools/ResGenRle4.h
  COMMENT "Building the picture generator for the build machine" VERBATIM)
add_custom_target(tovik-resgen-host DEPENDS ${TOVIK_HOST_RESGEN})
add_executable(tovik-resgen IMPORTED GLOBAL)
set_target_properties(tovik-resgen PROPERTIES IMPORTED_LOCATION ${TOVIK_HOST_RESGEN})
