# Install rules of fillforge-cli, included from cli/: beside fillforge, so both use one list file,
# and its man page.
include(${CMAKE_CURRENT_LIST_DIR}/program_folder.cmake)

fillforge_install_program(fillforge-cli)
install(FILES ${PROJECT_SOURCE_DIR}/docs/fillforge-cli.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
