# SPDX-License-Identifier: GPL-3.0-or-later
# The window's help beside fillforge.exe in the build folder, so that F1 and Help find a manual
# there as they do in the zip and the installed program: fillforge.chm compiled from the manual
# with chmcmd (Debian fp-utils) when it is installed, and the manual as a page, which the window
# opens where no help viewer answers.
set(help_folder ${CMAKE_CURRENT_BINARY_DIR}/help)
set(manual ${PROJECT_SOURCE_DIR}/docs/manual.html)
set(help_files ${PROJECT_BINARY_DIR}/manual.html)
add_custom_command(
    OUTPUT ${PROJECT_BINARY_DIR}/manual.html
    COMMAND ${CMAKE_COMMAND} -E copy ${manual} ${PROJECT_BINARY_DIR}/manual.html
    DEPENDS ${manual}
    VERBATIM)

find_program(CHMCMD chmcmd)
if(CHMCMD)
  set(project_file ${PROJECT_SOURCE_DIR}/packaging/fillforge.hhp)
  add_custom_command(
      OUTPUT ${PROJECT_BINARY_DIR}/fillforge.chm
      COMMAND ${CMAKE_COMMAND} -E make_directory ${help_folder}
      COMMAND ${CMAKE_COMMAND} -E copy ${manual} ${project_file} ${help_folder}
      # chmcmd tells of every step; its log is kept for when it fails.
      COMMAND sh -c "cd '${help_folder}' && '${CHMCMD}' fillforge.hhp >chmcmd.log 2>&1 || { cat chmcmd.log >&2; exit 1; }"
      COMMAND ${CMAKE_COMMAND} -E copy ${help_folder}/fillforge.chm ${PROJECT_BINARY_DIR}/fillforge.chm
      DEPENDS ${manual} ${project_file}
      COMMENT "Compiling the manual into fillforge.chm"
      VERBATIM)
  list(APPEND help_files ${PROJECT_BINARY_DIR}/fillforge.chm)
else()
  message(STATUS "chmcmd (fp-utils) not found: the Windows build makes no fillforge.chm")
endif()
add_custom_target(fillforge_help ALL DEPENDS ${help_files})
add_dependencies(fillforge fillforge_help)
