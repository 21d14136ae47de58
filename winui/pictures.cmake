# SPDX-License-Identifier: GPL-3.0-or-later
# The window's pictures, drawn from the project's SVGs (the Qt window's own) at build time with
# rsvg-convert (Debian librsvg2-bin) and icotool (icoutils), so that no picture is kept twice and
# none drifts from its SVG. Icons hold a size for each usual DPI (100% to 300%), so that Windows
# picks one drawn for the screen instead of scaling a small one up; the banner's pictures come at
# 1x and 2x, and the window scales the nearest one to its DPI.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(ICOTOOL icotool REQUIRED)

set(svg_folder ${PROJECT_SOURCE_DIR}/ui/resources)
set(WINUI_PICTURES ${CMAKE_CURRENT_BINARY_DIR}/pictures)
file(MAKE_DIRECTORY ${WINUI_PICTURES})
set(pictures)

# An .ico named NAME from SVG with a square picture of each of SIZES pixels; the sizes listed in
# RAW are kept as PNG in the file (Vista and later read them), the others as bitmaps, which every
# reader takes.
function(winui_icon name svg)
  cmake_parse_arguments(PARSE_ARGV 2 icon "" "" "SIZES;RAW")
  set(commands)
  set(members)
  foreach(size IN LISTS icon_SIZES icon_RAW)
    set(png ${WINUI_PICTURES}/${name}_${size}.png)
    list(APPEND commands COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --output ${png}
         ${svg})
    if(size IN_LIST icon_RAW)
      list(APPEND members --raw=${png})
    else()
      list(APPEND members ${png})
    endif()
  endforeach()
  add_custom_command(
      OUTPUT ${WINUI_PICTURES}/${name}.ico
      ${commands}
      COMMAND ${ICOTOOL} --create --output ${WINUI_PICTURES}/${name}.ico ${members}
      DEPENDS ${svg}
      COMMENT "Drawing the icon ${name}.ico"
      VERBATIM)
  set(pictures ${pictures} ${WINUI_PICTURES}/${name}.ico PARENT_SCOPE)
endfunction()

# A PNG named NAME from SVG, drawn at ZOOM times its own size.
function(winui_png name svg zoom)
  add_custom_command(
      OUTPUT ${WINUI_PICTURES}/${name}.png
      COMMAND ${RSVG_CONVERT} --zoom ${zoom} --output ${WINUI_PICTURES}/${name}.png ${svg}
      DEPENDS ${svg}
      COMMENT "Drawing the picture ${name}.png"
      VERBATIM)
  set(pictures ${pictures} ${WINUI_PICTURES}/${name}.png PARENT_SCOPE)
endfunction()

# The program's icon: the shell's small and large sizes at each DPI, and 256 for large views.
winui_icon(fillforge ${svg_folder}/icons/fillforge.svg SIZES 16 20 24 32 40 48 64 RAW 256)
# The glyphs are 18 logical pixels square, as the Qt window shows them.
foreach(glyph disk_free_size help clear_all_files directory_to_make_file add_file_to_list)
  winui_icon(${glyph} ${svg_folder}/icons/${glyph}.svg SIZES 18 23 27 32 36 45 54)
endforeach()
foreach(image banner_background logo)
  winui_png(${image}_1x ${svg_folder}/images/${image}.svg 1)
  winui_png(${image}_2x ${svg_folder}/images/${image}.svg 2)
endforeach()

# The resources go into every program that links winui (fillforge.exe and the window's tests): a
# static library's resource object would be dropped by the linker, as nothing refers to it.
configure_file(pictures.rc.in ${CMAKE_CURRENT_BINARY_DIR}/pictures.rc @ONLY)
# windres tells no dependencies of its own.
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/pictures.rc PROPERTIES
                            OBJECT_DEPENDS "${pictures};${CMAKE_CURRENT_SOURCE_DIR}/picture_ids.h")
add_library(winui_pictures OBJECT ${CMAKE_CURRENT_BINARY_DIR}/pictures.rc)
target_sources(winui INTERFACE $<TARGET_OBJECTS:winui_pictures>)
