# The desktop install: `cmake --install build --prefix P` puts the game in P/bin, its data in
# P/share/campus-years (the program finds it from its own place, so P may be moved), a menu
# entry and icons in the hicolor theme. The font and the soundfont are the system's
# (fonts-wqy-microhei, timgm6mb-soundfont). CPack makes a .deb of the same (scripts/package).
include(GNUInstallDirs)
set(CY_SHARE ${CMAKE_INSTALL_DATADIR}/campus-years)

install(TARGETS campus-years RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CY_DATA_DIR}/screens ${CY_DATA_DIR}/art ${CY_DATA_DIR}/story DESTINATION ${CY_SHARE})
# What the build made: the date pictures, the music and the sounds as MIDI.
install(DIRECTORY ${CY_GEN_DIR}/ DESTINATION ${CY_SHARE}/gen)
install(FILES ${CMAKE_SOURCE_DIR}/dist/campus-years.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# Icons: the page's drawing, as it is and drawn at the sizes menus ask for.
set(CY_ICON ${CMAKE_SOURCE_DIR}/web/icons/icon.svg)
install(FILES ${CY_ICON} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME campus-years.svg)
find_program(CY_RSVG_CONVERT rsvg-convert)
if(CY_RSVG_CONVERT)
  set(cy_icons)
  foreach(size 16 32 48 64 128 256)
    set(png ${CMAKE_BINARY_DIR}/icons/${size}x${size}/campus-years.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
      COMMAND ${CY_RSVG_CONVERT} -w ${size} -h ${size} ${CY_ICON} -o ${png}
      DEPENDS ${CY_ICON} VERBATIM)
    list(APPEND cy_icons ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  add_custom_target(icons ALL DEPENDS ${cy_icons})
else()
  message(STATUS "rsvg-convert not found (package librsvg2-bin): only the scalable icon is installed")
endif()

# `make install` and cpack take what the build made; they build nothing themselves (so the
# package test can run beside the other tests).
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME campus-years)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Campus Years <campus-years@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "campus-life simulation in Simplified Chinese (大学四年)")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Four years at university, from the first day to graduation.\n\
Spend each week's energy at places in town and on campus, earn skill, charm, mood and money,\n\
court three heroines against a rival, and reach one of many endings. Played with the mouse or\n\
by touch; the game saves itself after every action.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei, timgm6mb-soundfont")
set(CPACK_STRIP_FILES ON)
include(CPack)
