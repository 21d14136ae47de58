#pragma once

// The program's own texts whose spelling is its heritage: users, scripts and their documents
// know them as they are, so they are kept, misspellings included, and never "fixed". Every such
// text the code holds is here, so that they are checked together (kept_texts_test). The captions
// with the same rule are in core/window_captions.h (and the Designer forms): "Add File Top List",
// the hint "Stop " with its blank; so are the component names (RepainList1).

namespace core {

// The error when "Over Write File" is off and the file is there.
inline constexpr const char* kFileExistsText = "File Allready Exist !!";

// The file name the folder button puts into the chosen folder.
inline constexpr const char* kDefaultFileName = "Defualt.txt";

}  // namespace core
