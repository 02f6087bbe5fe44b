# The start-up floor: a bare Qt Widgets program with the game's first frame, and the watcher that
# times the first frame of a program on the screen through the X server's damage reports
# (tools/measure-startup.sh runs them). The watcher needs libxcb-damage (libxcb-damage0-dev).
add_executable(tovik-floor ${CMAKE_CURRENT_LIST_DIR}/Floor.cpp)
target_link_libraries(tovik-floor PRIVATE Qt6::Widgets)
find_package(PkgConfig QUIET)
if(PkgConfig_FOUND)
  pkg_check_modules(XCB_DAMAGE QUIET IMPORTED_TARGET xcb xcb-damage)
endif()
if(XCB_DAMAGE_FOUND)
  add_executable(tovik-startup-watch ${CMAKE_CURRENT_LIST_DIR}/StartupWatch.cpp)
  target_link_libraries(tovik-startup-watch PRIVATE PkgConfig::XCB_DAMAGE)
else()
  message(STATUS "libxcb-damage not found (libxcb-damage0-dev): no tovik-startup-watch")
endif()
