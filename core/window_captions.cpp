#include "core/window_captions.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace core {

// Finds a form's control by a linear scan of the table; a missing entry prints its name to stderr
// and aborts.
const ControlCaption& captionOf(CaptionForm form, std::string_view control) {
    for (const ControlCaption& each : kControlCaptions)
        if (each.form == form && control == each.control) return each;
    std::fprintf(stderr, "fillforge: no caption for the control %s\n",
                 std::string(control).c_str());
    std::abort();
}

}  // namespace core
