#pragma once

// The IDs of the window's icons in the program's resources, read by winui/pictures.rc.in too
// (hence macros, which the resource compiler understands). Numbers, not names: Explorer shows
// the first icon of an .exe, and named resources come before numbered ones, so the program's icon
// must have the lowest number.
#define FILLFORGE_PROGRAM_ICON 1
#define FILLFORGE_GLYPH_DISK_FREE_SIZE 101
#define FILLFORGE_GLYPH_HELP 102
#define FILLFORGE_GLYPH_CLEAR_ALL_FILES 103
#define FILLFORGE_GLYPH_DIRECTORY_TO_MAKE_FILE 104
#define FILLFORGE_GLYPH_ADD_FILE_TO_LIST 105
