# The desktop conventions of a Linux game, made from templates beside the hosts:
#   P/share/applications/ID.desktop          the launcher entry
#   P/share/metainfo/ID.metainfo.xml         what software centres show (AppStream)
#   P/share/icons/hicolor/NxN/apps/ID.png    the icon, drawn by the asset generator's code
#   P/share/man/man6/gleamseeker.6, P/share/man/man1/gleamseeker-sim.1 (and gleamseeker-level.1)
# ID is the application's reverse-DNS id, which names the entry, the icon and the metainfo alike.
set(GS_APP_ID org.gleamseeker.gleamseeker)
# The day the version in the top CMakeLists.txt was set; the metainfo and man pages carry it.
set(GS_RELEASE_DATE 2027-01-03)
set(GS_DESKTOP_DIR ${CMAKE_BINARY_DIR}/desktop)

configure_file(host/desktop/linux/gleamseeker.desktop.in ${GS_DESKTOP_DIR}/${GS_APP_ID}.desktop @ONLY)
configure_file(host/desktop/linux/gleamseeker.metainfo.xml.in ${GS_DESKTOP_DIR}/${GS_APP_ID}.metainfo.xml @ONLY)
configure_file(host/desktop/linux/gleamseeker.6.in ${GS_DESKTOP_DIR}/pages/gleamseeker.6 @ONLY)
configure_file(host/sim/gleamseeker-sim.1.in ${GS_DESKTOP_DIR}/pages/gleamseeker-sim.1 @ONLY)
set(pages gleamseeker.6 gleamseeker-sim.1)
if(TARGET gleamseeker-level)
  configure_file(tools/level/gleamseeker-level.1.in ${GS_DESKTOP_DIR}/pages/gleamseeker-level.1 @ONLY)
  list(APPEND pages gleamseeker-level.1)
endif()

install(FILES ${GS_DESKTOP_DIR}/${GS_APP_ID}.desktop DESTINATION ${GS_INSTALL_DATADIR}/applications)
install(FILES ${GS_DESKTOP_DIR}/${GS_APP_ID}.metainfo.xml DESTINATION ${GS_INSTALL_DATADIR}/metainfo)
# Manual pages are installed compressed (gzip -9n: no name or time inside, so the bytes repeat).
foreach(page ${pages})
  string(REGEX REPLACE ".*\\." "man" section ${page})
  set(compressed ${GS_DESKTOP_DIR}/${section}/${page}.gz)
  add_custom_command(OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${GS_DESKTOP_DIR}/${section}
    COMMAND gzip -9nc ${GS_DESKTOP_DIR}/pages/${page} > ${compressed}
    DEPENDS ${GS_DESKTOP_DIR}/pages/${page}
    COMMENT "Compressing the manual page ${page}")
  list(APPEND man_pages ${compressed})
  install(FILES ${compressed} DESTINATION ${GS_INSTALL_DATADIR}/man/${section})
endforeach()
add_custom_target(man_pages ALL DEPENDS ${man_pages})

if(TARGET appicons)
  set(icon_stamp ${GS_DESKTOP_DIR}/icons.stamp)
  # Drawn into an emptied folder, so an icon of an earlier id or size is not installed too.
  add_custom_command(OUTPUT ${icon_stamp}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${GS_DESKTOP_DIR}/icons
    COMMAND appicons ${CMAKE_SOURCE_DIR}/content/art/art.json ${GS_DESKTOP_DIR}/icons ${GS_APP_ID}
    COMMAND ${CMAKE_COMMAND} -E touch ${icon_stamp}
    DEPENDS appicons ${CMAKE_SOURCE_DIR}/content/art/art.json
    COMMENT "Drawing the desktop icon"
    VERBATIM)
  add_custom_target(desktop_icons ALL DEPENDS ${icon_stamp})
  install(DIRECTORY ${GS_DESKTOP_DIR}/icons/hicolor DESTINATION ${GS_INSTALL_DATADIR}/icons)
endif()
