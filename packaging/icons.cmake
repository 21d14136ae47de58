# SPDX-License-Identifier: GPL-3.0-or-later
# The hicolor icons of the window program: the SVG as it is, and PNGs at the usual sizes drawn
# from it with rsvg-convert (Debian librsvg2-bin) at build time, so they never drift from the SVG.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

set(FILLFORGE_ICON_SVG ${PROJECT_SOURCE_DIR}/ui/resources/icons/fillforge.svg)
set(FILLFORGE_ICON_NAME org.fillforge.Fillforge)
set(FILLFORGE_ICON_SIZES 16 22 24 32 48 64 128 256)

set(icon_pngs)
foreach(size IN LISTS FILLFORGE_ICON_SIZES)
  set(png ${PROJECT_BINARY_DIR}/packaging/icons/${size}x${size}/${FILLFORGE_ICON_NAME}.png)
  add_custom_command(
      OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/packaging/icons/${size}x${size}
      COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${FILLFORGE_ICON_SVG}
      DEPENDS ${FILLFORGE_ICON_SVG}
      COMMENT "Drawing the ${size}x${size} icon"
      VERBATIM)
  list(APPEND icon_pngs ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          COMPONENT fillforge)
endforeach()
add_custom_target(fillforge_icons ALL DEPENDS ${icon_pngs})

install(FILES ${FILLFORGE_ICON_SVG}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${FILLFORGE_ICON_NAME}.svg COMPONENT fillforge)
