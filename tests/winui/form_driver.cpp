/*
 * Implements the FormTest fixture's setup and teardown and the helpers that act on the form's
 * controls by name through window messages. SetUp makes a fresh folder for each test, on the
 * scratch drive or in the temp folder. It then creates the form with a RecordedMessages that
 * answers its boxes, and a message-only window that runs queued callbacks. TearDown destroys both,
 * drains the thread's queue and deletes the folder. postClick and duringRun both post, so their
 * work runs in posting order when the form's loop next pumps messages.
 */
#include "tests/winui/form_driver.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/win32/wide_text.h"
#include "tests/winui/wine_scratch_drive.h"

namespace winui_test {
namespace {

// A private message, in the range Windows leaves to applications, that tells the callback window
// to run the oldest waiting function.
constexpr UINT kRunWaiting = WM_APP + 1;
constexpr const wchar_t* kCallbackClass = L"WinuiTestCallbacks";

LRESULT CALLBACK callbackProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kRunWaiting) {
        // lParam carries the address of the fixture's m_waiting, and each message pops exactly one
        // function, so one post per push keeps the queue and the messages in step.
        auto* waiting = reinterpret_cast<std::deque<std::function<void()>>*>(lParam);
        // The function is moved out and popped before it is called, so a function that itself
        // calls duringRun pushes onto a queue that no longer holds it.
        const std::function<void()> next = std::move(waiting->front());
        waiting->pop_front();
        next();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Takes the string's bytes as UTF-8 through u8string, matching the u8string folder is made from in
// SetUp; a plain std::string path would use the ANSI code page on Windows.
std::filesystem::path pathOf(const std::string& text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

}  // namespace

void FormTest::SetUp() {
    INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX),
                                  ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES |
                                      ICC_PROGRESS_CLASS | ICC_UPDOWN_CLASS};
    InitCommonControlsEx(&controls);
    wchar_t temp[MAX_PATH + 1] = {};
    // The buffer holds MAX_PATH + 1 characters, the most GetTempPathW is given room to write.
    GetTempPathW(MAX_PATH + 1, temp);
    std::filesystem::path base = temp;
    if (m_where == TestFolderOn::ScratchDrive) {
        m_scratchDrive = givenScratchDrive();
        // With no scratch drive given, base stays the temp folder and onScratchDrive() is false.
        if (!m_scratchDrive.empty()) base = pathOf(m_scratchDrive);
    }
    // The process id plus this counter, shared by every fixture in the process, keeps names
    // distinct, e.g. winui-commands-4242-3 for the third test of process 4242.
    static int made = 0;
    const std::filesystem::path own =
        base / (L"winui-commands-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                std::to_wstring(++made));
    std::filesystem::create_directories(own);
    const std::u8string text = own.u8string();
    folder = std::string(text.begin(), text.end());

    // The window's list lives in the test's folder too, as beside a program there: a close saves
    // it there, never beside the test program, where the next test would read it.
    auto messages = std::make_unique<RecordedMessages>();
    // The shared list outlives the form, so a test can still read what was shown after form is
    // reset; recorded is only a raw pointer into the form's copy.
    shown = messages->shown;
    recorded = messages.get();
    form = winui::TForm1::create(
        GetModuleHandleW(nullptr),
        winui::FormStart{file("fillforge.exe"), file("config"), std::move(messages)});
    ASSERT_TRUE(form);

    WNDCLASSW callbacks{};
    callbacks.lpfnWndProc = callbackProcedure;
    callbacks.hInstance = GetModuleHandleW(nullptr);
    callbacks.lpszClassName = kCallbackClass;
    // After the first test the class is already registered and this call fails; its result is
    // ignored and the existing class serves.
    RegisterClassW(&callbacks);
    // HWND_MESSAGE makes a message-only window: it takes posted messages but is never shown or
    // enumerated.
    m_callbacks = CreateWindowExW(0, kCallbackClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(m_callbacks);
}

void FormTest::TearDown() {
    // The form goes first, so its window and anything it posts are gone before the queue is
    // drained.
    form.reset();
    if (m_callbacks) DestroyWindow(m_callbacks);
    // A window that closed itself asked its loop to end: no later test's run may see that.
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
    if (folder.empty()) return;
    // The error_code overloads keep a missing folder or a locked file from throwing during
    // teardown.
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(pathOf(folder), ignored))
        SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
    std::filesystem::remove_all(pathOf(folder), ignored);
}

std::string FormTest::textOf(const char* name) const {
    HWND window = control(name);
    // One extra character leaves room for the terminator; the resize then keeps only the count
    // GetWindowTextW reports copied.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return platform::win32::utf8Of(text);
}

void FormTest::setText(const char* name, const std::string& text) {
    const std::wstring wide = platform::win32::wideOf(text);
    SendMessageW(control(name), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()));
}

void FormTest::setChecked(const char* name, bool on) {
    SendMessageW(control(name), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool FormTest::checked(const char* name) const {
    return SendMessageW(control(name), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void FormTest::click(const char* name) { SendMessageW(control(name), BM_CLICK, 0, 0); }

// Unlike click's SendMessageW, which runs the click at once, the posted click waits in the queue
// behind earlier posts.
void FormTest::postClick(const char* name) { PostMessageW(control(name), BM_CLICK, 0, 0); }

void FormTest::duringRun(std::function<void()> what) {
    m_waiting.push_back(std::move(what));
    PostMessageW(m_callbacks, kRunWaiting, 0, reinterpret_cast<LPARAM>(&m_waiting));
}

std::string FormTest::statusPanel(int panel) const {
    HWND status = control("StatusBar1");
    // The low word is the length in characters; the high word holds the panel's drawing type.
    const auto length = LOWORD(SendMessageW(status, SB_GETTEXTLENGTHW, panel, 0));
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(status, SB_GETTEXTW, panel, reinterpret_cast<LPARAM>(text.data()));
    text.resize(length);
    return platform::win32::utf8Of(text);
}

bool FormTest::idle() const {
    return enabled("JvXPButton5") && enabled("JvXPButton2") && !enabled("JvXPButton3");
}

std::string FormTest::file(const std::string& name) const { return folder + "\\" + name; }

long long fileSize(const std::string& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(pathOf(path), error);
    // A missing file or any other error gives -1 rather than throwing.
    return error ? -1 : static_cast<long long>(size);
}

std::string fileBytes(const std::string& path) {
    std::ifstream in(pathOf(path), std::ios::binary);
    // A file that can't be opened reads as no bytes, the same as an empty file.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace winui_test
