# Installing Tolv like a desktop game: `cmake --install build --prefix /usr` lays out the GNU directories with the game
# in games/, and scripts/package makes the Debian packages from the two components, `game` (the game, its content and
# packs) and `host` (the stand-alone host with its service). The game finds its content from its own place:
# ../share/tolv beside games/.
include(GNUInstallDirs)
if(NOT CMAKE_INSTALL_DATADIR STREQUAL "share")
  message(FATAL_ERROR "the game looks for its content in ../share beside its program: keep CMAKE_INSTALL_DATADIR")
endif()

set(TOLV_SCREENSHOTS_URL "http://localhost/tolv/screenshots"
    CACHE STRING "Where the published screenshots of the game's description stand (menu.jpg, study.jpg, ...)")
set(tolv_desktop_id org.tolv.Tolv)
set(tolv_packaging ${PROJECT_SOURCE_DIR}/packaging/linux)
set(tolv_generated ${PROJECT_BINARY_DIR}/packaging)

# The icons, drawn from the game's own icon (by this machine's tolv-content in a cross build); the description; the
# manual pages, with the version.
if(TOLV_CONTENT_TOOL)
  set(tolv_icon_tool ${TOLV_CONTENT_TOOL})
else()
  set(tolv_icon_tool ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:tolv-content>)
endif()
add_custom_command(OUTPUT ${tolv_generated}/icons/hicolor/512x512/apps/${tolv_desktop_id}.png
                   COMMAND ${tolv_icon_tool} icons ${PROJECT_SOURCE_DIR}/content ${tolv_generated}/icons
                   DEPENDS tolv-content ${PROJECT_SOURCE_DIR}/content/kit/ui/window_icon.svg
                   COMMENT "Drawing the desktop's icons" VERBATIM)
set(SCREENSHOTS ${TOLV_SCREENSHOTS_URL})
set(VERSION ${PROJECT_VERSION})
configure_file(${tolv_packaging}/${tolv_desktop_id}.metainfo.xml.in ${tolv_generated}/${tolv_desktop_id}.metainfo.xml
               @ONLY)
configure_file(${tolv_packaging}/tolv.6 ${tolv_generated}/man/tolv.6 @ONLY)
configure_file(${tolv_packaging}/tolv-host.8 ${tolv_generated}/man/tolv-host.8 @ONLY)
add_custom_target(desktop-files ALL DEPENDS ${tolv_generated}/icons/hicolor/512x512/apps/${tolv_desktop_id}.png)

# The game.
install(TARGETS tolv RUNTIME DESTINATION games COMPONENT game)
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
