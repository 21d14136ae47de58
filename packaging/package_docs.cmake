# SPDX-License-Identifier: GPL-3.0-or-later
# What every Debian package of the project carries in /usr/share/doc/<package>: the copyright
# file and the changelog, compressed as Debian wants it. Included from the install rules.
include_guard(GLOBAL)

find_program(GZIP_PROGRAM gzip REQUIRED)

# Where fillforge_gzip puts the compressed form of source.
function(fillforge_gzipped_path source out_var)
  get_filename_component(name ${source} NAME)
  set(${out_var} ${PROJECT_BINARY_DIR}/packaging/${name}.gz PARENT_SCOPE)
endfunction()

# Compresses source into the build folder with gzip -9n (no name, no time stamp, so the same
# source always gives the same bytes) and sets out_var to the .gz file; built with everything.
# The copy compressed has @PROJECT_VERSION@ and @FILLFORGE_MAINTAINER@ filled in.
function(fillforge_gzip source out_var)
  get_filename_component(name ${source} NAME)
  set(copy ${PROJECT_BINARY_DIR}/packaging/${name})
  configure_file(${source} ${copy} @ONLY)
  add_custom_command(
      OUTPUT ${copy}.gz
      COMMAND ${GZIP_PROGRAM} -9nkf ${copy}
      DEPENDS ${copy}
      COMMENT "Compressing ${name}"
      VERBATIM)
  add_custom_target(gzip_${name} ALL DEPENDS ${copy}.gz)
  set(${out_var} ${copy}.gz PARENT_SCOPE)
endfunction()

fillforge_gzip(${CMAKE_CURRENT_LIST_DIR}/changelog changelog_gz)

# Installs the copyright file and the changelog for the package of that component.
function(fillforge_install_package_docs component)
  fillforge_gzipped_path(${PROJECT_SOURCE_DIR}/packaging/changelog changelog_gz)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${changelog_gz}
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${component} COMPONENT ${component})
endfunction()
