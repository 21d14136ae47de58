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
        if (whileShown) whileShown();
        return answer;
    }
    std::shared_ptr<std::vector<Shown>> shown = std::make_shared<std::vector<Shown>>();
    core::MessageAnswer answer = core::MessageAnswer::Ok;
    std::function<void()> whileShown;  // what a test looks at while a box is up
};

// Where a test's own folder is made: in the prefix's temp folder, or on the scratch drive
// scripts/test_windows.sh maps (givenScratchDrive()), where a run meets a real drive's end; in
// the temp folder when no drive was given.
enum class TestFolderOn { TempFolder, ScratchDrive };

class FormTest : public ::testing::Test {
protected:
    explicit FormTest(TestFolderOn where = TestFolderOn::TempFolder) : m_where(where) {}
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
    // True when the folder is on the scratch drive.
    bool onScratchDrive() const { return !m_scratchDrive.empty(); }
    const std::string& scratchDrive() const { return m_scratchDrive; }

    std::unique_ptr<winui::TForm1> form;
    std::shared_ptr<std::vector<RecordedMessages::Shown>> shown;
    RecordedMessages* recorded = nullptr;  // the form's messages, owned by the form
    std::string folder;

private:
    TestFolderOn m_where;
    std::string m_scratchDrive;  // "S:\\" when the folder is on it
    HWND m_callbacks = nullptr;
    std::deque<std::function<void()>> m_waiting;
};

// Closes a dialog whose modal showing has run for seconds: what a test posted did not end it, and
// the test fails instead of hanging.
class ShowingDeadline {
public:
    explicit ShowingDeadline(HWND dialog) {
        s_dialog = dialog;
        m_timer = SetTimer(nullptr, 0, 5000, [](HWND, UINT, UINT_PTR, DWORD) {
            PostMessageW(s_dialog, WM_CLOSE, 0, 0);
        });
    }
    ~ShowingDeadline() { KillTimer(nullptr, m_timer); }
    ShowingDeadline(const ShowingDeadline&) = delete;
    ShowingDeadline& operator=(const ShowingDeadline&) = delete;

private:
    static inline HWND s_dialog = nullptr;
    UINT_PTR m_timer = 0;
};

// The size of the file at path, -1 when there is none.
long long fileSize(const std::string& path);
// The bytes of the file at path.
std::string fileBytes(const std::string& path);

}  // namespace winui_test
