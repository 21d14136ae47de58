# Install rules of the window program, included from app/.
include(${CMAKE_CURRENT_LIST_DIR}/program_folder.cmake)

fillforge_install_program(fillforge)
install(FILES ${PROJECT_SOURCE_DIR}/docs/manual.html DESTINATION ${FILLFORGE_PROGRAM_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/org.fillforge.Fillforge.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/ui/resources/icons/fillforge.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME org.fillforge.Fillforge.svg)
