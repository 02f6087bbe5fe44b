add_executable(tovik-screens ${CMAKE_CURRENT_LIST_DIR}/TovikScreens.cpp)
target_link_libraries(tovik-screens PRIVATE render platform game Qt6::Gui)
set_target_properties(tovik-screens PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
# Like the tests, the tools see the whole tree (tools/GameStates.h).
target_include_directories(tovik-screens PRIVATE ${PROJECT_SOURCE_DIR})
