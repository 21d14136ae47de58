# SPDX-License-Identifier: GPL-3.0-or-later
# The shell completions of fillforge-cli, made from packaging/completions/*.in into
# FILLFORGE_COMPLETIONS (a folder of the build). Their attribute letters and names come from the
# one attribute table, platform::kAttributeLetters, read here from its header, so that a letter
# added there is completed by every shell without touching a script; the table's header is a
# configure dependency, so a change to it makes them again.
set(FILLFORGE_COMPLETIONS ${PROJECT_BINARY_DIR}/completions)

set(attribute_header ${PROJECT_SOURCE_DIR}/platform/file_attributes.h)
file(READ ${attribute_header} header_text)
string(REGEX MATCH "kAttributeLetters = {{([^;]*)}};" table "${header_text}")
# Each entry as {'A', kAttributeArchive, "archive"}: its letter and name.
string(REGEX MATCHALL "{'[A-Z]', [A-Za-z0-9_]+, \"[^\"]+\"}" entries "${CMAKE_MATCH_1}")
if(NOT entries)
  message(FATAL_ERROR "No attribute letters read from kAttributeLetters in ${attribute_header}")
endif()
set(FILLFORGE_ATTRIBUTE_LETTERS "")       # ARHS
set(FILLFORGE_ATTRIBUTE_LETTER_LIST "")   # A R H S
set(FILLFORGE_ATTRIBUTE_HELP "")          # A archive, R read-only, H hidden, S system
foreach(entry IN LISTS entries)
  string(REGEX MATCH "{'([A-Z])', [A-Za-z0-9_]+, \"([^\"]+)\"}" parts "${entry}")
  string(APPEND FILLFORGE_ATTRIBUTE_LETTERS "${CMAKE_MATCH_1}")
  list(APPEND letter_list "${CMAKE_MATCH_1}")
  list(APPEND help_list "${CMAKE_MATCH_1} ${CMAKE_MATCH_2}")
endforeach()
list(JOIN letter_list " " FILLFORGE_ATTRIBUTE_LETTER_LIST)
list(JOIN help_list ", " FILLFORGE_ATTRIBUTE_HELP)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${attribute_header})

foreach(script fillforge-cli.bash _fillforge-cli fillforge-cli.fish)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/completions/${script}.in
                 ${FILLFORGE_COMPLETIONS}/${script} @ONLY)
endforeach()
