/*
 * Shows the commands' messages as system message boxes owned by the given window: the message type
 * picks the icon and title, the buttons choice picks the box's buttons and default, and the
 * pressed button maps back to an answer.
 */
#include "winui/window_messages.h"

#include "platform/win32/wide_text.h"

namespace winui {
namespace {

UINT iconOf(core::MessageType type) {
    switch (type) {
        case core::MessageType::Warning:
            return MB_ICONWARNING;
        case core::MessageType::Error:
            return MB_ICONERROR;
        case core::MessageType::Information:
            return MB_ICONINFORMATION;
        case core::MessageType::Confirmation:
            return MB_ICONQUESTION;
    }
    // A type outside the four cases gets no icon.
    return 0;
}

}  // namespace

core::MessageAnswer WindowMessages::show(core::MessageType type, core::MessageButtons buttons,
                                         const std::string& text) {
    // MB_APPLMODAL keeps the owner window from taking input until the box is answered.
    UINT style = iconOf(type) | MB_APPLMODAL;
    switch (buttons) {
        case core::MessageButtons::Ok:
            style |= MB_OK;
            break;
        case core::MessageButtons::YesNo:
            // Enter or Escape-free default here is No; YesNoDefaultYes below makes Yes the default
            // instead.
            style |= MB_YESNO | MB_DEFBUTTON2;
            break;
        case core::MessageButtons::YesNoDefaultYes:
            style |= MB_YESNO | MB_DEFBUTTON1;
            break;
    }
    const std::wstring wide = platform::win32::wideOf(text);
    const std::wstring title = platform::win32::wideOf(core::messageTitleOf(type));
    switch (MessageBoxW(m_owner, wide.c_str(), title.c_str(), style)) {
        case IDYES:
            return core::MessageAnswer::Yes;
        case IDNO:
            return core::MessageAnswer::No;
        // Any other result, such as IDOK or 0 from a box that could not be shown, comes back as
        // Ok.
        default:
            return core::MessageAnswer::Ok;
    }
}

}  // namespace winui
