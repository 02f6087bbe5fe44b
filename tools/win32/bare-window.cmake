# The floor for tovik.exe's start-up (tools/measure-startup.sh): a bare Win32 program in C with
# the same first frame, static like tovik.exe.
enable_language(C)
add_executable(tovik-bare-window WIN32 ${CMAKE_CURRENT_LIST_DIR}/BareWindow.c)
target_link_options(tovik-bare-window PRIVATE -municode)
set_target_properties(tovik-bare-window PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tools)
