# What `cmake --install` puts in place: the program, its desktop entry, its AppStream metadata and
# its icon, a PNG made at build time from the icon resource the program itself shows.
include(GNUInstallDirs)

install(TARGETS tovik RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/res/tovik.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The metadata's release is the project's version.
configure_file(${PROJECT_SOURCE_DIR}/res/tovik.metainfo.xml ${CMAKE_BINARY_DIR}/tovik.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/tovik.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(TOVIK_ICON_ICO ${PROJECT_SOURCE_DIR}/res/Tovik.ico)
add_executable(tovik-icon-png ${PROJECT_SOURCE_DIR}/tools/IconPng.cpp)
target_link_libraries(tovik-icon-png PRIVATE platform Qt6::Gui)
set(TOVIK_ICON_PNG ${CMAKE_BINARY_DIR}/tovik.png)
add_custom_command(OUTPUT ${TOVIK_ICON_PNG}
  COMMAND tovik-icon-png ${TOVIK_ICON_ICO} ${TOVIK_ICON_PNG}
  DEPENDS tovik-icon-png ${TOVIK_ICON_ICO}
  COMMENT "Making the desktop icon from Tovik.ico")
add_custom_target(tovik-icon ALL DEPENDS ${TOVIK_ICON_PNG})
install(FILES ${TOVIK_ICON_PNG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps)
