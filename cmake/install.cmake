# Installing the game: `cmake --install build --prefix PREFIX` puts the executable in bin/, the
# desktop front end it loads in lib/marble-tumble-quest/, the game's data in
# share/marble-tumble-quest/, and the menu entry, icons and AppStream metadata where freedesktop
# desktops look for them; `cpack` (in the build folder) makes a .deb of the same.
include(GNUInstallDirs)

set(MARBLE_INSTALL_DATA_DIR "${CMAKE_INSTALL_DATADIR}/marble-tumble-quest")
set(MARBLE_APP_ID "com.marblequest.tumble")

# The installed executable looks for its data this far from itself (PREFIX/bin → PREFIX/share/...).
target_compile_definitions(marble_app PRIVATE MARBLE_INSTALLED_GAME_DATA="${MARBLE_INSTALL_DATA_DIR}")

# The desktop front end the executable loads for a window or a picture, in a folder of the game's own.
set(MARBLE_INSTALL_MODULE_DIR "lib/marble-tumble-quest")
target_compile_definitions(marble PRIVATE MARBLE_INSTALLED_MODULE_DIR="${MARBLE_INSTALL_MODULE_DIR}")

install(TARGETS marble RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS marble_desktop_module LIBRARY DESTINATION ${MARBLE_INSTALL_MODULE_DIR})
install(DIRECTORY data/ DESTINATION ${MARBLE_INSTALL_DATA_DIR})
install(FILES packaging/${MARBLE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(packaging/${MARBLE_APP_ID}.metainfo.xml.in ${MARBLE_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${MARBLE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 48 128 256)
  install(FILES packaging/icons/${size}/${MARBLE_APP_ID}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES packaging/icons/${MARBLE_APP_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "marble-tumble-quest")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Marble Tumble Quest")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Casual riddle game: drag items onto characters to solve each scene's question")
set(CPACK_PACKAGE_DESCRIPTION "Each level shows a small cartoon scene and a question; the player drags items onto characters, taps or rubs things, and wins when the riddle is solved. In English, Vietnamese, Spanish, Russian and French.")
set(CPACK_PACKAGE_CONTACT "Marble Tumble Quest developers <games@marblequest.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
# The libraries the executable and the front end link, found by dpkg-shlibdeps, and the fonts it draws its texts with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-quicksand, fonts-manrope, fonts-noto-color-emoji, fontconfig")
include(CPack)

add_test(NAME InstallTest.TheInstalledGameFindsItsOwnDataAndPlays
         COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/installed_game_test.sh ${CMAKE_BINARY_DIR})
if(MARBLE_SANITIZE)
  # The installed program draws a picture too, so it keeps fontconfig's configuration to the end
  # like the suite does: the same third-party suppressions.
  set_tests_properties(InstallTest.TheInstalledGameFindsItsOwnDataAndPlays PROPERTIES
                       ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/desktop/third_party_leaks.supp")
endif()
