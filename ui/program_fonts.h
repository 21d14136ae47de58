#pragma once

namespace gui {

// Makes the windows' font families resolve: loads Tahoma from Wine's fonts when they are
// installed, stands Tahoma in for "MS Shell Dlg 2", and Liberation Serif for "Times New Roman"
// when that is not installed. Call once after the application object exists.
void loadProgramFonts();

}  // namespace gui
