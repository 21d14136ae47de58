#pragma once

// Drives the real TForm1 through its controls' messages, as a user's clicks and keys arrive, with
// its message boxes answered by a double and its files in a temp folder of its own.
// windows.h comes before the system headers that build on it.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/common/user_messages.h"
#include "winui/main_form.h"

namespace winui_test {

// The message boxes of the window, answered without a box: each one shown is kept.
class RecordedMessages : public core::UserMessages {
public:
    struct Shown {
        core::MessageType type;
        std::string text;
    };
    core::MessageAnswer show(core::MessageType type, core::MessageButtons /*buttons*/,
                             const std::string& text) override {
        shown->push_back({type, text});
        return answer;
    }
    std::shared_ptr<std::vector<Shown>> shown = std::make_shared<std::vector<Shown>>();
    core::MessageAnswer answer = core::MessageAnswer::Ok;
};

class FormTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    HWND control(const char* name) const { return form->control(name); }
    // The text of a control, as WM_GETTEXT gives it, in UTF-8.
    std::string textOf(const char* name) const;
    // Replaces a control's text as a paste over all of it would (WM_SETTEXT; an edit tells its
    // form with EN_CHANGE).
    void setText(const char* name, const std::string& text);
    void setChecked(const char* name, bool checked);
    bool checked(const char* name) const;
    void click(const char* name);
    // Posts a click, which the window takes when it next handles its messages: inside a run.
    void postClick(const char* name);
    // Runs what at the moment the window next handles its messages, in the order posted with
    // the clicks.
    void duringRun(std::function<void()> what);
    bool enabled(const char* name) const { return IsWindowEnabled(control(name)) != FALSE; }
    // The text of a panel of the status bar.
    std::string statusPanel(int panel) const;
    // True when no run is going: Create File and Create File(s) on, STOP off.
    bool idle() const;
    // A file's path in the test's own folder.
    std::string file(const std::string& name) const;

    std::unique_ptr<winui::TForm1> form;
    std::shared_ptr<std::vector<RecordedMessages::Shown>> shown;
    std::string folder;

private:
    HWND m_callbacks = nullptr;
    std::deque<std::function<void()>> m_waiting;
};

// The size of the file at path, -1 when there is none.
long long fileSize(const std::string& path);
// The bytes of the file at path.
std::string fileBytes(const std::string& path);

}  // namespace winui_test
