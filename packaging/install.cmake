# SPDX-License-Identifier: GPL-3.0-or-later
# Install rules of the window program, included from app/: the component (and Debian package)
# fillforge.
include(${CMAKE_CURRENT_LIST_DIR}/program_folder.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/package_docs.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/icons.cmake)

fillforge_install_program(fillforge fillforge)
install(FILES ${PROJECT_SOURCE_DIR}/docs/manual.html DESTINATION ${FILLFORGE_PROGRAM_DIR}
        COMPONENT fillforge)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/org.fillforge.Fillforge.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT fillforge)
configure_file(${PROJECT_SOURCE_DIR}/packaging/org.fillforge.Fillforge.metainfo.xml
               ${PROJECT_BINARY_DIR}/packaging/org.fillforge.Fillforge.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/org.fillforge.Fillforge.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT fillforge)
fillforge_gzip(${PROJECT_SOURCE_DIR}/docs/fillforge.1 man_page_gz)
install(FILES ${man_page_gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT fillforge)
fillforge_install_package_docs(fillforge)
