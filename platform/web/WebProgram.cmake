# Included by platform/CMakeLists.txt for the web backend: what a program built on it needs at
# link time. The page's side (Page.js) comes before the program's code; the program's files
# (the pictures, a file the player opens) live in its own file system. Programs that run under
# Node with the build machine's files (TOVIK_HOST_FILES, the tests) keep Node's environment.
set(TOVIK_WEB_PAGE_JS ${CMAKE_CURRENT_SOURCE_DIR}/web/Page.js)
set(not_host "$<NOT:$<BOOL:$<TARGET_PROPERTY:TOVIK_HOST_FILES>>>")
target_link_options(platform INTERFACE
  "SHELL:--pre-js ${TOVIK_WEB_PAGE_JS}"
  -sFORCE_FILESYSTEM=1
  "$<${not_host}:-sENVIRONMENT=web>")
set_property(TARGET platform APPEND PROPERTY INTERFACE_LINK_DEPENDS ${TOVIK_WEB_PAGE_JS})
