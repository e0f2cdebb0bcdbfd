# Installing Tolv like a desktop game: `cmake --install build --prefix /usr` lays out the GNU directories, and
# scripts/package makes the two Debian packages, `tolv` (the game, its content and packs) and `tolv-host` (the
# stand-alone host with its service). The game finds its content from its own place: ../share/tolv beside bin/.
# An ARM64 build made here is for running under emulation, not for installing.
if(CMAKE_CROSSCOMPILING)
  return()
endif()
include(GNUInstallDirs)
if(NOT CMAKE_INSTALL_DATADIR STREQUAL "share")
  message(FATAL_ERROR "the game looks for its content in ../share beside its program: keep CMAKE_INSTALL_DATADIR")
endif()

set(TOLV_SCREENSHOTS_URL "http://localhost/tolv/screenshots"
    CACHE STRING "Where the published screenshots of the game's description stand (menu.jpg, study.jpg, ...)")
set(tolv_desktop_id org.tolv.Tolv)
set(tolv_packaging ${PROJECT_SOURCE_DIR}/packaging/linux)
set(tolv_generated ${PROJECT_BINARY_DIR}/packaging)

# The icons, drawn from the game's own icon; the description; the manual pages, from the programs' --help.
add_custom_command(OUTPUT ${tolv_generated}/icons/hicolor/512x512/apps/${tolv_desktop_id}.png
                   COMMAND tolv-content icons ${PROJECT_SOURCE_DIR}/content ${tolv_generated}/icons
                   DEPENDS tolv-content ${PROJECT_SOURCE_DIR}/content/kit/ui/window_icon.svg
                   COMMENT "Drawing the desktop's icons" VERBATIM)
set(SCREENSHOTS ${TOLV_SCREENSHOTS_URL})
set(VERSION ${PROJECT_VERSION})
configure_file(${tolv_packaging}/${tolv_desktop_id}.metainfo.xml.in ${tolv_generated}/${tolv_desktop_id}.metainfo.xml
               @ONLY)
add_custom_command(OUTPUT ${tolv_generated}/man/tolv.6 ${tolv_generated}/man/tolv-host.8
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${tolv_generated}/man
                   COMMAND help2man --no-info --no-discard-stderr --section 6 --name "a story-driven escape-room game"
                           --output ${tolv_generated}/man/tolv.6 $<TARGET_FILE:tolv>
                   COMMAND help2man --no-info --no-discard-stderr --section 8
                           --name "the online services of Tolv, for players who share them"
                           --output ${tolv_generated}/man/tolv-host.8 $<TARGET_FILE:tolv-host>
                   DEPENDS tolv tolv-host
                   COMMENT "Writing the manual pages" VERBATIM)
add_custom_target(desktop-files ALL
                  DEPENDS ${tolv_generated}/icons/hicolor/512x512/apps/${tolv_desktop_id}.png
                          ${tolv_generated}/man/tolv.6 ${tolv_generated}/man/tolv-host.8)

# The game.
install(TARGETS tolv RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT game)
install(FILES ${PROJECT_BINARY_DIR}/share/tolv/builtin.zip DESTINATION ${CMAKE_INSTALL_DATADIR}/tolv COMPONENT game)
install(DIRECTORY ${PROJECT_BINARY_DIR}/packs/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tolv/packs COMPONENT game)
install(FILES ${tolv_packaging}/${tolv_desktop_id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        COMPONENT game)
install(FILES ${tolv_generated}/${tolv_desktop_id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        COMPONENT game)
install(DIRECTORY ${tolv_generated}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons COMPONENT game)
install(FILES ${tolv_generated}/man/tolv.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT game)

# The stand-alone host, with packs of its own to serve.
install(TARGETS tolv-host RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT host)
install(DIRECTORY ${PROJECT_BINARY_DIR}/packs/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tolv-host/packs COMPONENT host)
install(FILES ${tolv_packaging}/tolv-host.service DESTINATION lib/systemd/system COMPONENT host)
install(FILES ${tolv_generated}/man/tolv-host.8 DESTINATION ${CMAKE_INSTALL_MANDIR}/man8 COMPONENT host)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tolv)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The developers of Tolv")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game host)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_GAME_PACKAGE_NAME tolv)
set(CPACK_DEBIAN_GAME_PACKAGE_SECTION games)
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS "fonts-manrope, fonts-noto-core, fonts-noto-cjk")
set(CPACK_DEBIAN_GAME_DESCRIPTION "A story-driven escape-room game
Search rooms, use what you find, open locks, question people and work out what happened: a detective's case book,
a mechanic's flight from a machine that locks every door, and a fable about thunder.")
set(CPACK_DEBIAN_HOST_PACKAGE_NAME tolv-host)
set(CPACK_DEBIAN_HOST_PACKAGE_SECTION net)
set(CPACK_DEBIAN_HOST_DESCRIPTION "The shared host of Tolv
Accounts, friends, gifts, challenges, chat, score boards, cloud saves and packs for players who play together. It
runs as a service of its own user; enable it with systemctl enable --now tolv-host, and set where it listens in
/etc/default/tolv-host (TOLV_HOST_LISTEN=0.0.0.0:8712 serves other machines).")
set(CPACK_DEBIAN_HOST_PACKAGE_CONTROL_EXTRA ${tolv_packaging}/host-scripts/postinst ${tolv_packaging}/host-scripts/prerm
                                            ${tolv_packaging}/host-scripts/postrm)
set(CPACK_DEBIAN_HOST_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
