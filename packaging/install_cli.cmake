# SPDX-License-Identifier: GPL-3.0-or-later
# Install rules of fillforge-cli, included from cli/: the component (and Debian package)
# fillforge-cli. The program goes beside fillforge, so both use one list file.
include(${CMAKE_CURRENT_LIST_DIR}/program_folder.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/package_docs.cmake)

fillforge_install_program(fillforge-cli fillforge-cli)
fillforge_gzip(${PROJECT_SOURCE_DIR}/docs/fillforge-cli.1 man_page_gz)
install(FILES ${man_page_gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
        COMPONENT fillforge-cli)
fillforge_install_package_docs(fillforge-cli)

# The shell completions, where each shell looks for those of its system's packages.
include(${CMAKE_CURRENT_LIST_DIR}/completions.cmake)
install(FILES ${FILLFORGE_COMPLETIONS}/fillforge-cli.bash RENAME fillforge-cli
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions COMPONENT fillforge-cli)
install(FILES ${FILLFORGE_COMPLETIONS}/_fillforge-cli
        DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions COMPONENT fillforge-cli)
install(FILES ${FILLFORGE_COMPLETIONS}/fillforge-cli.fish
        DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d COMPONENT fillforge-cli)
