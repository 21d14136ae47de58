#pragma once

#include "core/forms/window_captions.h"

namespace ui_test {

// The Designer forms of both windows as ui_tests holds them (resources, so that the uid-65534 round
// reaches them too), each with the form of core's tables it stands for.
struct DesignerForm {
    core::CaptionForm form;
    const char* resource;
};

inline constexpr DesignerForm kDesignerForms[] = {
    {core::CaptionForm::Main, ":/forms/ui/main_window.ui"},
    {core::CaptionForm::DiskInfo, ":/forms/diskinfo/dialog/disk_info_dialog.ui"},
};

}  // namespace ui_test
