# `cmake --install` lays out a runnable game; the executable finds its assets at
# <prefix>/bin/../share/menagerie/assets (one of the places engine/platform/Resources looks).
install(TARGETS menagerie RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/menagerie/assets)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/menagerie-dash.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/menagerie-dash.png
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps)

# `cpack -G DEB` in a build folder (the release one to ship).
set(CPACK_PACKAGE_NAME menagerie-dash)
set(CPACK_PACKAGE_VENDOR "Menagerie Dash")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Single-player 3D animal racing game")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Menagerie Dash developers <menagerie-dash@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries come from dpkg-shlibdeps; the font and the GL drivers are loaded at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei, fontconfig, libgl1-mesa-dri")
include(CPack)
