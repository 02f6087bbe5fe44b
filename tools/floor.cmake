# The start-up floor: a bare Qt Widgets window of the game's size, and the watcher that times
# the first frame of a program on the screen (tools/measure-startup.sh runs both).
add_executable(tovik-floor ${CMAKE_CURRENT_LIST_DIR}/Floor.cpp)
target_link_libraries(tovik-floor PRIVATE Qt6::Widgets)
add_executable(tovik-startup-watch ${CMAKE_CURRENT_LIST_DIR}/StartupWatch.cpp)
target_link_libraries(tovik-startup-watch PRIVATE Qt6::Gui)
