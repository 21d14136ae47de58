# SPDX-License-Identifier: GPL-3.0-or-later
# The programs keep their manual and their list file beside the executable, so they live in a
# folder of their own under libexec, and each command in bin is a link to its program there;
# the programs find their real folder through /proc/self/exe.
set(FILLFORGE_PROGRAM_DIR ${CMAKE_INSTALL_LIBEXECDIR}/fillforge)

# Installs the program target into the program folder and a link to it in bin, both as part of
# the install component (and Debian package) of that name.
function(fillforge_install_program target component)
  install(TARGETS ${target} RUNTIME DESTINATION ${FILLFORGE_PROGRAM_DIR} COMPONENT ${component})
  install(CODE "
    set(bin_dir \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    file(MAKE_DIRECTORY \"\${bin_dir}\")
    file(RELATIVE_PATH link_target \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\"
         \"\${CMAKE_INSTALL_PREFIX}/${FILLFORGE_PROGRAM_DIR}/${target}\")
    message(STATUS \"Installing: \${bin_dir}/${target} -> \${link_target}\")
    file(CREATE_LINK \"\${link_target}\" \"\${bin_dir}/${target}\" SYMBOLIC)
  " COMPONENT ${component})
endfunction()
