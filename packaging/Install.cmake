# What `cmake --install` puts under the prefix, and the Debian package CPack makes of it.
# The installed game finds its data at <prefix>/share/hordehaul/data by itself.
include(GNUInstallDirs)

set(HORDEHAUL_APP_ID org.hordehaul.HordeHaul)

install(TARGETS hordehaul RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/hordehaul/data)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${HORDEHAUL_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${HORDEHAUL_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The icon is drawn by tools/make_icon.py into data/, where the data tools' test keeps it
# in step with the tool.
install(FILES ${PROJECT_SOURCE_DIR}/data/sprites/icon/hordehaul.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps RENAME ${HORDEHAUL_APP_ID}.png)

set(CPACK_PACKAGE_NAME hordehaul)
set(CPACK_PACKAGE_VERSION 0.1.0)
set(CPACK_PACKAGE_VENDOR "Horde Haul")
set(CPACK_PACKAGE_CONTACT "Horde Haul developers <hordehaul@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D action game: steer through a zombie horde and haul their brains")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# dpkg-shlibdeps names the shared libraries the executable links (Bullet, Recast/Detour,
# SQLite, epoxy, the C++ runtime) with their versions; what it cannot see is listed here:
# the UI font is read from its Debian path, GL is loaded through epoxy, SDL2 at its first
# call and SDL2_mixer when the sound device opens.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1, libsdl2-2.0-0, libsdl2-mixer-2.0-0")
include(CPack)
