# Install rules, included from app/. The program keeps its manual (and its list file) beside the
# executable, so both live in a folder of their own under libexec, and the command in bin is a
# link to it; Qt finds the real folder through /proc/self/exe.
set(FILLFORGE_PROGRAM_DIR ${CMAKE_INSTALL_LIBEXECDIR}/fillforge)

install(TARGETS fillforge RUNTIME DESTINATION ${FILLFORGE_PROGRAM_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/docs/manual.html DESTINATION ${FILLFORGE_PROGRAM_DIR})
install(CODE "
    set(bin_dir \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    file(MAKE_DIRECTORY \"\${bin_dir}\")
    file(RELATIVE_PATH target \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\"
         \"\${CMAKE_INSTALL_PREFIX}/${FILLFORGE_PROGRAM_DIR}/fillforge\")
    message(STATUS \"Installing: \${bin_dir}/fillforge -> \${target}\")
    file(CREATE_LINK \"\${target}\" \"\${bin_dir}/fillforge\" SYMBOLIC)
")
install(FILES ${PROJECT_SOURCE_DIR}/packaging/org.fillforge.Fillforge.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/ui/resources/icons/fillforge.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME org.fillforge.Fillforge.svg)
