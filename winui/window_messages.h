#pragma once

#include <windows.h>

#include <string>

#include "core/common/user_messages.h"

namespace winui {

// The messages and questions of the commands, as the system's message boxes owned by the main
// window. Tests put a double in its place (TForm1::setMessages) that answers without a box.
class WindowMessages : public core::UserMessages {
public:
    explicit WindowMessages(HWND owner) : m_owner(owner) {}
    core::MessageAnswer show(core::MessageType type, core::MessageButtons buttons,
                             const std::string& text) override;

private:
    HWND m_owner;
};

}  // namespace winui
