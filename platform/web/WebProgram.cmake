# Included by platform/CMakeLists.txt for the web backend: what a program built on it needs at
# link time. The page's side is a set of JavaScript libraries (js/), each one concept's object and
# the functions Page.cpp and PageAccessible.cpp import from it by name; the linker keeps what the
# program imports. The constants they share with the C++ code are written from the headers at
# build time (js/constants.py). The page has no file system: the pictures are compiled in
# (tovik_web_embed) and a file the player opens is known by its name only. Programs that run under
# Node with the build machine's files (TOVIK_HOST_FILES, the tests) keep Node's environment.
set(TOVIK_WEB_JS_MODULES Queue Elements Frame Canvas Modal Mirror TestHooks)
list(TRANSFORM TOVIK_WEB_JS_MODULES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/web/js/)
list(TRANSFORM TOVIK_WEB_JS_MODULES APPEND .js)
set(TOVIK_WEB_CONSTANT_HEADERS platform/web/Page.h platform/web/PageAccessible.h platform/DialogTemplate.h
    platform/Wnd.h platform/Resources.h platform/StandardIds.h)
list(TRANSFORM TOVIK_WEB_CONSTANT_HEADERS PREPEND ${PROJECT_SOURCE_DIR}/)
set(TOVIK_WEB_CONSTANTS ${CMAKE_CURRENT_BINARY_DIR}/web/Constants.js)
find_program(TOVIK_PYTHON3 NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
add_custom_command(OUTPUT ${TOVIK_WEB_CONSTANTS}
  COMMAND ${TOVIK_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/web/js/constants.py ${TOVIK_WEB_CONSTANTS}
          --headers ${TOVIK_WEB_CONSTANT_HEADERS} --modules ${TOVIK_WEB_JS_MODULES}
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/web/js/constants.py ${TOVIK_WEB_CONSTANT_HEADERS} ${TOVIK_WEB_JS_MODULES}
  COMMENT "Writing the page's constants from the C++ headers" VERBATIM)
add_custom_target(web-constants DEPENDS ${TOVIK_WEB_CONSTANTS})
add_dependencies(platform web-constants)

set(not_host "$<NOT:$<BOOL:$<TARGET_PROPERTY:TOVIK_HOST_FILES>>>")
foreach(library ${TOVIK_WEB_CONSTANTS} ${TOVIK_WEB_JS_MODULES})
  target_link_options(platform INTERFACE "SHELL:--js-library ${library}")
endforeach()
target_link_options(platform INTERFACE
  # The page's functions that wait (Asyncify.handleAsync): the program pauses in them.
  -sASYNCIFY_IMPORTS=tovik_next_event,tovik_load_fonts,tovik_message_box,tovik_choose_file
  # The tests' hooks, which no program function imports (js/TestHooks.js says why they ship).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=tovik_install_test_hooks
  "$<${not_host}:-sENVIRONMENT=web>")
set_property(TARGET platform APPEND PROPERTY INTERFACE_LINK_DEPENDS ${TOVIK_WEB_CONSTANTS} ${TOVIK_WEB_JS_MODULES})

# Compiles FILE into TARGET, found under NAME (platform/web/EmbeddedFiles.h).
function(tovik_web_embed target scope file name)
  string(MAKE_C_IDENTIFIER "${name}" id)
  set(source ${CMAKE_CURRENT_BINARY_DIR}/embedded/${target}${id}.cpp)
  add_custom_command(OUTPUT ${source}
    COMMAND ${CMAKE_COMMAND} -DFILE=${file} -DNAME=${name} -DSOURCE=${source} -P ${PROJECT_SOURCE_DIR}/cmake/EmbedFile.cmake
    DEPENDS ${file} ${PROJECT_SOURCE_DIR}/cmake/EmbedFile.cmake
    COMMENT "Compiling in ${name}" VERBATIM)
  target_sources(${target} ${scope} ${source})
endfunction()
