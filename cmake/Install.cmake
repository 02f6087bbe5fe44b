# What `cmake --install` puts in place: the program, its desktop entry, its AppStream metadata and
# its icon, PNGs made at build time from the icon resource the program itself shows.
include(GNUInstallDirs)

install(TARGETS tovik RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/res/tovik.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# AppStream wants the metadata named after the component's id; its release is the project's version.
configure_file(${PROJECT_SOURCE_DIR}/res/org.example.tovik.metainfo.xml ${CMAKE_BINARY_DIR}/org.example.tovik.metainfo.xml
  @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/org.example.tovik.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon in the sizes desktops ask for, each made from the 32 × 32 one pixel for pixel (see
# tools/IconPng.cpp).
set(TOVIK_ICON_ICO ${PROJECT_SOURCE_DIR}/res/Tovik.ico)
add_executable(tovik-icon-png ${PROJECT_SOURCE_DIR}/tools/IconPng.cpp)
target_link_libraries(tovik-icon-png PRIVATE platform Qt6::Gui)
set(TOVIK_ICON_SIZES 16 32 48 64 128 256)
set(TOVIK_ICON_PNGS)
foreach(size IN LISTS TOVIK_ICON_SIZES)
  set(png ${CMAKE_BINARY_DIR}/icons/${size}x${size}/tovik.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
    COMMAND tovik-icon-png ${TOVIK_ICON_ICO} ${size} ${png}
    DEPENDS tovik-icon-png ${TOVIK_ICON_ICO}
    COMMENT "Making the ${size} x ${size} desktop icon from Tovik.ico")
  list(APPEND TOVIK_ICON_PNGS ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(tovik-icon ALL DEPENDS ${TOVIK_ICON_PNGS})
