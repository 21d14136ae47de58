/*
 * Sets each glyph button's accessible name to its caption hint through the accessibility property
 * service. Entries that are not glyph buttons, or that have no hint or no window, are skipped.
 */
#include "winui/accessible_names.h"

// windows.h comes before the system headers that build on it.
// clang-format off
#include <windows.h>
#include <initguid.h>
#include <oleacc.h>
// clang-format on

#include <string>

#include "platform/win32/wide_text.h"

namespace winui {

void nameGlyphButtons(const FormControls& controls, core::CaptionForm form,
                      std::span<const ControlEntry> entries) {
    // COM is uninitialized at the end only if this call succeeded, so a thread already in another
    // apartment model is left as it was.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IAccPropServices* annotations = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_IAccPropServices, reinterpret_cast<void**>(&annotations)))) {
        for (const ControlEntry& entry : entries) {
            if (entry.kind != ControlKind::GlyphButton) continue;
            const char* hint = core::captionOf(form, entry.name).hint;
            HWND button = controls.control(entry.name);
            if (!hint || !button) continue;
            const std::wstring name = platform::win32::wideOf(hint);
            // The name is set on the button's own client object, not on a child of it.
            annotations->SetHwndPropStr(button, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                        PROPID_ACC_NAME, name.c_str());
        }
        annotations->Release();
    }
    if (SUCCEEDED(com)) CoUninitialize();
}

}  // namespace winui
