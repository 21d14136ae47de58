# SPDX-License-Identifier: GPL-3.0-or-later
# A library's include folder is what its dependants may see, not the whole tree. Each target gets
# a folder of its own in the build tree holding one link, named as its source folder, to that
# folder; so "core/list/list_file.h" is found by whoever links core, and by nobody else.
function(fillforge_include_folder target source_folder)
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  get_filename_component(parent ${root}/${source_folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  # Made anew at every configure, so that a build folder never sees another tree's headers.
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${source_folder} ${root}/${source_folder} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${root})
endfunction()
