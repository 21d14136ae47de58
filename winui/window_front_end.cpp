#include "winui/window_front_end.h"

// windows.h comes before the system headers that build on it.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "platform/win32/wide_text.h"
#include "winui/message_loop.h"
#include "winui/status_bar.h"
#include "winui/window_dpi.h"

namespace winui {
namespace {

// The counter and the bar are redrawn at most sixty times a second.
constexpr std::int64_t kFrameNanoseconds = 1'000'000'000 / 60;
// The blocks of a run of which one looks at the clock.
constexpr std::uint64_t kBlocksPerClockRead = 64;
// Room beside a note's text in its panel, in logical pixels.
constexpr int kNotePadding = 12;

}  // namespace

WindowFrontEnd::WindowFrontEnd(const RunControls& controls, core::RunControl& runControl,
                               core::MonotonicClock clock)
    : m_controls(controls),
      m_runControl(runControl),
      m_frames(kFrameNanoseconds, clock),
      m_figures(clock),
      m_barNote(std::make_unique<BarNote>(controls.bar)) {}

void WindowFrontEnd::startRun(std::int64_t totalBytes) { m_figures.startRun(totalBytes); }

void WindowFrontEnd::endRun() {
    m_figures.endRun();
    showFigures({});
    showStatusNote();
}

char32_t WindowFrontEnd::fillCharacter() {
    // The first character alone: a surrogate pair is one character, a lone surrogate none.
    wchar_t text[3] = {};
    const int length = GetWindowTextW(m_controls.fill, text, 3);
    if (length <= 0) return U'\0';
    const char32_t first = text[0];
    if (length > 1 && first >= 0xD800 && first < 0xDC00 && text[1] >= 0xDC00 && text[1] < 0xE000)
        return 0x10000 + ((first - 0xD800) << 10) + (static_cast<char32_t>(text[1]) - 0xDC00);
    return first >= 0xD800 && first < 0xE000 ? U'\uFFFD' : first;
}

void WindowFrontEnd::setRunning(bool running) {
    const bool wasRunning = IsWindowEnabled(m_controls.stop) != FALSE;
    if (running && wasRunning) return;  // every file of a batch starts so
    if (running) {
        // Disabling the focused create button hands the keyboard to no control, or to Close,
        // where the next Space would end the program: remember where it was.
        m_focusBeforeRun = GetFocus();
    } else {
        flush();
    }
    EnableWindow(m_controls.createFiles, !running);
    EnableWindow(m_controls.createFile, !running);
    EnableWindow(m_controls.stop, running);
    if (running) {
        if (GetFocus() == nullptr || !IsWindowEnabled(GetFocus())) SetFocus(m_controls.stop);
        return;
    }
    if (wasRunning) {
        HWND back = m_focusBeforeRun;
        if (!back || !IsWindow(back) || !IsWindowEnabled(back) || back == m_controls.stop ||
            !IsChild(m_controls.window, back))
            back = m_controls.focusAfterRun;
        if (GetActiveWindow() == m_controls.window || GetFocus() == m_controls.stop ||
            GetFocus() == nullptr)
            SetFocus(back);
        m_focusBeforeRun = nullptr;
    }
}

void WindowFrontEnd::followRunLeft(std::int64_t fileBytes,
                                   std::function<std::int64_t()> bytesAfter) {
    m_figures.followRunLeft(fileBytes, std::move(bytesAfter));
}

void WindowFrontEnd::showStopped(const core::Notice& stopped) {
    m_runControl.runStopped(stopped.text, stopped.path);
    showStatusNote();
}

void WindowFrontEnd::showCounter(std::int64_t bytesWritten) {
    m_figures.count(bytesWritten);
    m_values.count(bytesWritten);
    showWhenDue();
}

void WindowFrontEnd::setProgressMaximum(std::int64_t blocks) {
    m_values.setMaximum(blocks);
    SendMessageW(m_controls.bar, PBM_SETRANGE32, 0, m_values.barMaximum());
    SendMessageW(m_controls.bar, PBM_SETPOS, static_cast<WPARAM>(m_values.barValue()), 0);
}

void WindowFrontEnd::stepProgress() {
    if (m_values.step()) showWhenDue();
}

void WindowFrontEnd::resetProgress() {
    m_values.reset();
    flush();
}

void WindowFrontEnd::keepResponsive() {
    // Called before each block's counter and bar: under Wine a look at the clock costs a tenth of
    // a 1 KiB block's whole run, so the frames and the pump look at it on one block of every
    // kBlocksPerClockRead only (64 KiB, as the command line does; the system gets 1 MiB writes,
    // which a slow drive takes longer over than over these).
    m_clockBlock = m_blocks++ % kBlocksPerClockRead == 0;
    if (!m_clockBlock || !m_pumps.due()) return;
    // A value held back for its frame is drawn here at the latest, so that it shows while the
    // run waits for the drive.
    if (m_values.waiting() && m_frames.due()) flush();
    dispatchWaitingMessages(m_controls.window);
    m_pumps.done();
}

void WindowFrontEnd::showWhenDue() {
    if (m_clockBlock && m_frames.due()) flush();
}

void WindowFrontEnd::flush() {
    if (const std::optional<std::int64_t> counter = m_values.takeCounter())
        SetWindowTextW(m_controls.counter, std::to_wstring(*counter).c_str());
    if (const std::optional<int> bar = m_values.takeBarValue())
        SendMessageW(m_controls.bar, PBM_SETPOS, static_cast<WPARAM>(*bar), 0);
    if (const std::optional<std::string> text = m_figures.textWhenDue()) showFigures(*text);
    m_frames.done();
}

void WindowFrontEnd::showFigures(const std::string& text) {
    const std::wstring figures = platform::win32::wideOf(text);
    m_barNote->setText(figures);
    // Panel 1's own text too, under the bar: what a screen reader reads of the status bar.
    if (m_controls.statusBar)
        SendMessageW(m_controls.statusBar, SB_SETTEXTW, 1,
                     reinterpret_cast<LPARAM>(figures.c_str()));
}

std::wstring WindowFrontEnd::statusNoteText() const { return m_note; }

void WindowFrontEnd::showStatusNote() {
    m_note = platform::win32::wideOf(m_runControl.note().text);
    layOutStatusBar(m_note);
}

void WindowFrontEnd::layOutStatusBar(const std::wstring& note) {
    HWND status = m_controls.statusBar;
    if (!status) return;
    const int dpi = dpiOf(status);
    RECT client{};
    GetClientRect(status, &client);
    const int width = client.right - client.left;
    // Panel 0 "Progress", panel 1 the bar with the run's figures on it, then the note as wide as
    // its text but never so wide that the bar loses its own room.
    const int progressEdge = MulDiv(50, dpi, USER_DEFAULT_SCREEN_DPI);
    const int maxNote =
        std::max(0, width - progressEdge - MulDiv(80, dpi, USER_DEFAULT_SCREEN_DPI));
    const int noteWidth =
        note.empty() ? 0
                     : std::min(maxNote, textWidthIn(status, note) +
                                             MulDiv(kNotePadding, dpi, USER_DEFAULT_SCREEN_DPI));
    std::vector<int> edges{progressEdge, -1};
    if (!note.empty()) edges = {progressEdge, width - noteWidth, -1};
    SendMessageW(status, SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
    if (!note.empty()) SendMessageW(status, SB_SETTEXTW, 2, reinterpret_cast<LPARAM>(note.c_str()));
    // The bar fills panel 1 but for 15 pixels at its right, or all of it beside a note.
    RECT panel{};
    SendMessageW(status, SB_GETRECT, 1, reinterpret_cast<LPARAM>(&panel));
    const int right =
        note.empty() ? panel.right - MulDiv(15, dpi, USER_DEFAULT_SCREEN_DPI) : panel.right;
    SetWindowPos(m_controls.bar, nullptr, panel.left, panel.top, std::max(0L, right - panel.left),
                 panel.bottom - panel.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

core::MessageAnswer RunMessages::show(core::MessageType type, core::MessageButtons buttons,
                                      const std::string& text) {
    return paused([&](core::UserMessages& to) { return to.show(type, buttons, text); });
}

void RunMessages::tell(const core::Notice& notice) {
    paused([&](core::UserMessages& to) { to.tell(notice); });
}

core::RepeatAnswer RunMessages::askAboutRepeat(core::MessageType type, const std::string& text,
                                               const std::string& question) {
    return paused([&](core::UserMessages& to) { return to.askAboutRepeat(type, text, question); });
}

core::RepeatAnswer RunMessages::askAboutRepeatOf(const core::Notice& notice,
                                                 const std::string& question) {
    return paused([&](core::UserMessages& to) { return to.askAboutRepeatOf(notice, question); });
}

void RunMessages::tellRowsNotMade(const std::string& summary,
                                  const std::vector<core::Notice>& rows) {
    paused([&](core::UserMessages& to) { to.tellRowsNotMade(summary, rows); });
}

void RunMessages::showWithDetails(core::MessageType type, const std::string& text,
                                  const std::string& details) {
    paused([&](core::UserMessages& to) { to.showWithDetails(type, text, details); });
}

}  // namespace winui
