// The main window's frame: its title and its size and place on the screen.
#include "winui/main_form.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

std::wstring windowText(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

TEST(MainForm, TheTitleIsTheCaptionAndTheRunningProgramsVersion) {
    const std::unique_ptr<winui::TForm1> form = winui::TForm1::create(GetModuleHandleW(nullptr));
    ASSERT_TRUE(form);
    // This test program's own version resource has only the fixed numbers.
    EXPECT_EQ(windowText(form->handle()), L"Fillforges     Ver 1.0.0.3");
}

TEST(MainForm, TheClientAreaIsTheFormsSizeAtTheScreensDpiCentredOnTheWorkArea) {
    const std::unique_ptr<winui::TForm1> form = winui::TForm1::create(GetModuleHandleW(nullptr));
    ASSERT_TRUE(form);
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);

    RECT client{};
    ASSERT_TRUE(GetClientRect(form->handle(), &client));
    EXPECT_EQ(client.right, MulDiv(winui::TForm1::kClientWidth, dpi, 96));
    EXPECT_EQ(client.bottom, MulDiv(winui::TForm1::kClientHeight, dpi, 96));

    RECT frame{};
    RECT work{};
    ASSERT_TRUE(GetWindowRect(form->handle(), &frame));
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
    EXPECT_NEAR((frame.left + frame.right) / 2, (work.left + work.right) / 2, 1);
    EXPECT_NEAR((frame.top + frame.bottom) / 2, (work.top + work.bottom) / 2, 1);
}

TEST(MainForm, TheWindowGoesWithItsForm) {
    HWND window = nullptr;
    {
        const std::unique_ptr<winui::TForm1> form =
            winui::TForm1::create(GetModuleHandleW(nullptr));
        ASSERT_TRUE(form);
        window = form->handle();
        EXPECT_TRUE(IsWindow(window));
    }
    EXPECT_FALSE(IsWindow(window));
}

}  // namespace
