#pragma once

#include <string>

namespace core {

enum class MessageType { Warning, Error, Information, Confirmation };
enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

// The standard modal message box, behind an interface so that tests can answer it.
class MessageDialog {
public:
    virtual ~MessageDialog() = default;
    virtual MessageAnswer show(MessageType type, MessageButtons buttons,
                               const std::string& text) = 0;
};

}  // namespace core
