// The main window's pictures: Panel1's banner (its background, logo and raised label) and the
// glyph buttons' and the window's icons, all from the program's resources.
#include "winui/banner_panel.h"

// windows.h comes before the system headers that build on it.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "core/forms/window_captions.h"
#include "platform/win32/wide_text.h"
#include "winui/button_glyphs.h"
#include "winui/form1_controls.h"
#include "winui/main_form.h"
#include "winui/painted_window.h"
#include "winui/picture_ids.h"
#include "winui/window_text.h"

namespace {

// A 32-bit picture of size, first all of a colour no picture of the program has (to see what
// was left undrawn), then what draw draws into it.
class Printed {
public:
    Printed(SIZE size, const std::function<void(HDC)>& draw) : m_width(size.cx), m_height(size.cy) {
        HDC context = CreateCompatibleDC(nullptr);
        void* bits = nullptr;
        HBITMAP bitmap = winui::createPixelBitmap(size, &bits);
        HGDIOBJ previous = SelectObject(context, bitmap);
        RECT all{0, 0, m_width, m_height};
        HBRUSH unpainted = CreateSolidBrush(kUnpainted);
        FillRect(context, &all, unpainted);
        DeleteObject(unpainted);
        draw(context);
        GdiFlush();
        const auto* pixels = static_cast<const std::uint32_t*>(bits);
        m_pixels.assign(pixels, pixels + static_cast<std::size_t>(m_width) * m_height);
        SelectObject(context, previous);
        DeleteObject(bitmap);
        DeleteDC(context);
    }
    // What a window draws of itself (WM_PRINTCLIENT), at its client size.
    explicit Printed(HWND window)
        : Printed(clientSize(window), [window](HDC context) {
              SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(context), PRF_CLIENT);
          }) {}

    static constexpr COLORREF kUnpainted = RGB(0, 255, 0);

    int width() const { return m_width; }
    int height() const { return m_height; }
    COLORREF at(int x, int y) const {
        const std::uint32_t pixel = m_pixels[static_cast<std::size_t>(y) * m_width + x];
        return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
    }
    // How many pixels pass test.
    template <typename Test>
    int count(Test test) const {
        int found = 0;
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x) found += test(at(x, y)) ? 1 : 0;
        return found;
    }
    bool operator<(const Printed& other) const { return m_pixels < other.m_pixels; }

private:
    static SIZE clientSize(HWND window) {
        RECT client{};
        GetClientRect(window, &client);
        return {client.right, client.bottom};
    }

    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint32_t> m_pixels;
};

int brightness(COLORREF colour) {
    return GetRValue(colour) + GetGValue(colour) + GetBValue(colour);
}

class BannerPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = winui::TForm1::create(GetModuleHandleW(nullptr));
        ASSERT_TRUE(form);
        panel = GetDlgItem(form->handle(), winui::kIdPanel1);
        ASSERT_TRUE(panel);
        label = GetDlgItem(panel, winui::kIdLabelEffect1);
        ASSERT_TRUE(label);
    }
    int scaled(int logical) const { return MulDiv(logical, form->dpi(), 96); }
    RECT placeIn(HWND window, HWND parent) const {
        RECT place{};
        GetWindowRect(window, &place);
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&place), 2);
        return place;
    }

    std::unique_ptr<winui::TForm1> form;
    HWND panel = nullptr;
    HWND label = nullptr;
};

TEST_F(BannerPanelTest, Panel1LiesAlongTheTopWithLabelEffect1InItInTheBannersFont) {
    const RECT panelPlace = placeIn(panel, form->handle());
    EXPECT_EQ(panelPlace.left, 0);
    EXPECT_EQ(panelPlace.top, 0);
    EXPECT_EQ(panelPlace.right, scaled(747));
    EXPECT_EQ(panelPlace.bottom, scaled(85));
    EXPECT_FALSE(GetWindowLongPtrW(panel, GWL_STYLE) & WS_TABSTOP);

    const RECT labelPlace = placeIn(label, panel);
    EXPECT_EQ(labelPlace.left, scaled(199));
    EXPECT_EQ(labelPlace.top, 0);
    EXPECT_EQ(labelPlace.right - labelPlace.left, scaled(430));
    EXPECT_EQ(labelPlace.bottom - labelPlace.top, scaled(85));
    EXPECT_EQ(
        winui::windowText(label),
        platform::win32::wideOf(core::captionOf(core::CaptionForm::Main, "LabelEffect1").caption));

    const auto font = reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0));
    ASSERT_TRUE(font);
    LOGFONTW face{};
    ASSERT_TRUE(GetObjectW(font, sizeof(face), &face));
    EXPECT_STREQ(face.lfFaceName, L"Times New Roman");
    EXPECT_EQ(face.lfWeight, FW_BOLD);
    EXPECT_EQ(face.lfHeight, -scaled(35));
}

// The background fills the panel and the logo lies over it at the left: light blue band, the
// logo's dark screen; nothing is left unpainted.
TEST_F(BannerPanelTest, ThePanelDrawsItsBackgroundAndTheLogoOverIt) {
    const Printed picture(panel);
    ASSERT_EQ(picture.width(), scaled(747));
    EXPECT_EQ(picture.count([](COLORREF c) { return c == Printed::kUnpainted; }), 0)
        << "parts of the panel are not drawn";
    const COLORREF band = picture.at(scaled(700), scaled(8));
    EXPECT_GT(brightness(band), 600) << std::hex << band;
    EXPECT_GT(GetBValue(band), GetRValue(band)) << std::hex << band;
    const COLORREF screen = picture.at(scaled(110), scaled(50));
    EXPECT_LT(brightness(screen), 200) << std::hex << screen;
}

// The label has no background of its own: where there is no text it shows the panel's pixels.
// Over them it draws its text red, a light edge (the only layer that lightens the panel) and a
// dark shadow (the only one darker than the panel that is not red).
TEST_F(BannerPanelTest, TheLabelDrawsRaisedRedTextOverThePanel) {
    const Printed under(panel);
    const RECT place = placeIn(label, panel);
    const auto layers = [&](const Printed& text) {
        int red = 0;
        int edge = 0;
        int shadow = 0;
        for (int y = 0; y < text.height(); ++y) {
            for (int x = 0; x < text.width(); ++x) {
                const COLORREF drawn = text.at(x, y);
                const int change =
                    brightness(drawn) - brightness(under.at(place.left + x, place.top + y));
                red += GetRValue(drawn) > 220 && GetGValue(drawn) < 40 && GetBValue(drawn) < 40;
                edge += change > 40;
                shadow += change < -150 && GetRValue(drawn) < 150;
            }
        }
        return std::vector<int>{red, edge, shadow};
    };

    const Printed text(label);
    for (const POINT corner : {POINT{0, 0}, POINT{text.width() - 1, text.height() - 1}}) {
        EXPECT_EQ(text.at(corner.x, corner.y),
                  under.at(place.left + corner.x, place.top + corner.y));
    }
    const std::vector<int> drawn = layers(text);
    const int area = text.width() * text.height();
    EXPECT_GT(drawn[0], area / 40) << "red text";
    EXPECT_GT(drawn[1], area / 400) << "light edge";
    EXPECT_GT(drawn[2], area / 400) << "dark shadow";

    // Another text is drawn as it is set: none, and the label is the panel.
    SetWindowTextW(label, L"");
    EXPECT_EQ(layers(Printed(label)), (std::vector<int>{0, 0, 0}));
}

// An icon's size, and its picture as it is drawn.
SIZE iconSize(HICON icon) {
    ICONINFO info{};
    if (!GetIconInfo(icon, &info)) return {};
    BITMAP bitmap{};
    GetObjectW(info.hbmColor, sizeof(bitmap), &bitmap);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return {bitmap.bmWidth, bitmap.bmHeight};
}
Printed iconPicture(HICON icon) {
    const SIZE size = iconSize(icon);
    return Printed(size, [&](HDC context) {
        DrawIconEx(context, 0, 0, icon, size.cx, size.cy, 0, nullptr, DI_NORMAL);
    });
}

// Every glyph button of the form shows an icon of the glyphs' size at the window's DPI, each
// its own picture.
TEST_F(BannerPanelTest, EveryGlyphButtonShowsItsOwnIcon) {
    std::set<Printed> pictures;
    int buttons = 0;
    for (const winui::ControlEntry& entry : winui::kForm1Controls) {
        if (entry.kind != winui::ControlKind::GlyphButton) continue;
        SCOPED_TRACE(entry.name);
        ++buttons;
        HWND button = form->control(entry.name);
        ASSERT_TRUE(button);
        const auto icon = reinterpret_cast<HICON>(SendMessageW(button, BM_GETIMAGE, IMAGE_ICON, 0));
        ASSERT_TRUE(icon);
        const SIZE size = iconSize(icon);
        EXPECT_EQ(size.cx, scaled(winui::kGlyphSize));
        EXPECT_EQ(size.cy, scaled(winui::kGlyphSize));
        EXPECT_TRUE(pictures.insert(iconPicture(icon)).second) << "the same picture as another's";
    }
    EXPECT_EQ(buttons, 5);
}

// The window class shows the program's icon, which is the program's first icon too: the one
// Explorer shows for the .exe.
TEST_F(BannerPanelTest, TheWindowAndTheProgramShowTheProgramsIcon) {
    for (const int which : {GCLP_HICON, GCLP_HICONSM}) {
        SCOPED_TRACE(which);
        const auto icon = reinterpret_cast<HICON>(GetClassLongPtrW(form->handle(), which));
        ASSERT_TRUE(icon);
        EXPECT_EQ(iconSize(icon).cx,
                  GetSystemMetrics(which == GCLP_HICON ? SM_CXICON : SM_CXSMICON));
    }
    LPCWSTR first = nullptr;
    EnumResourceNamesW(
        GetModuleHandleW(nullptr), MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */,
        [](HMODULE, LPCWSTR, LPWSTR name, LONG_PTR found) -> BOOL {
            *reinterpret_cast<LPCWSTR*>(found) = IS_INTRESOURCE(name) ? name : L"a name";
            return FALSE;
        },
        reinterpret_cast<LONG_PTR>(&first));
    EXPECT_EQ(first, MAKEINTRESOURCEW(FILLFORGE_PROGRAM_ICON));
}

}  // namespace
