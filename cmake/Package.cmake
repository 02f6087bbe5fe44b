# `cpack -G DEB` (or the target package) in a release build makes build/tovik_2.0.0_amd64.deb
# from the install rules: the program, its menu entry, metadata and icon, and from here the manual
# page and the files Debian wants in /usr/share/doc/tovik.
include(GNUInstallDirs)

# Debian wants the manual page and the changelog gzipped at the highest level, without the
# time stamp, so that two builds of the same sources give the same package.
set(TOVIK_DOC_GZ ${CMAKE_BINARY_DIR}/tovik.6.gz ${CMAKE_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${TOVIK_DOC_GZ}
  COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/docs/tovik.6 > ${CMAKE_BINARY_DIR}/tovik.6.gz
  COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/docs/changelog > ${CMAKE_BINARY_DIR}/changelog.gz
  DEPENDS ${PROJECT_SOURCE_DIR}/docs/tovik.6 ${PROJECT_SOURCE_DIR}/docs/changelog
  COMMENT "Compressing the manual page and the changelog")
add_custom_target(tovik-docs ALL DEPENDS ${TOVIK_DOC_GZ})
install(FILES ${CMAKE_BINARY_DIR}/tovik.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
# A package built by the program's own makers is a native one: its changelog is changelog.gz.
install(FILES ${PROJECT_SOURCE_DIR}/docs/copyright ${CMAKE_BINARY_DIR}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tovik)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tovik)
# The players' version (the caption, the about box, the metadata) is the project's VERSION; apt
# gets it with a third part.
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION}.0)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "drill game for the symbols of the chemical elements")
set(CPACK_PACKAGE_DESCRIPTION "Vorrin is a small drill game with a Japanese interface for learning the
symbols of the chemical elements. Choose a range of element numbers (1 to
103), a number of questions and an order; each question shows an element's
Japanese name and four symbols, and you pick the right one with the arrow
keys or the mouse. A wrong answer asks the same question again, and a
result screen shows your mastery rate at the end.")
set(CPACK_PACKAGE_CONTACT "トーヴィク開発室 <tovik@example.org>")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Debian wants the programs of a package in section games in /usr/games (lintian: an error), which
# is not on root's PATH; the program stays in /usr/bin and the package goes in section education.
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps adds the libraries the binary links to; the fonts are what the program asks
# Qt for by name and are not found through the binary.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/PackageTools.cmake)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-mincho, fonts-ipafont-gothic")
# Qt's own dialogs (the Open dialog, the message boxes' buttons) in Japanese.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Directories 0755 whatever the umask of the one who builds.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
