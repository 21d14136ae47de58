// The window for Windows' small commands: the folder picker and help (its button and F1).
#include <gtest/gtest.h>
// windows.h comes before the system headers that build on it.
// clang-format off
#include <windows.h>
#include <oleacc.h>
// clang-format on

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/common/kept_texts.h"
#include "core/forms/help_file.h"
#include "platform/win32/wide_text.h"
#include "tests/winui/form_driver.h"
#include "winui/message_loop.h"
#include "winui/version_title.h"

namespace winui_test {
namespace {

using SmallCommandsTest = FormTest;

TEST_F(SmallCommandsTest, TheFolderPickerOpensNearFileNameAndPutsDefualtTxtInTheFolderTaken) {
    // Only sub exists, so a file name under sub\missing still starts the picker in sub, the
    // deepest folder that is there.
    std::filesystem::create_directory(platform::win32::wideOf(file("sub")));
    const struct {
        std::string fileName;
        std::optional<std::string> answer;  // nothing: cancelled
        std::string start;
        std::string result;
    } cases[] = {
        {file("sub\\missing\\x.txt"), "D:\\picked", file("sub"), "D:\\picked\\Defualt.txt"},
        {file("sub\\x.txt"), "D:\\", file("sub"), "D:\\Defualt.txt"},
        {file("sub\\x.txt"), std::nullopt, file("sub"), file("sub\\x.txt")},
    };
    // The second case shows a picked root that ends in a backslash gets no second one; the third,
    // a cancel, keeps FlatEdit2 as typed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fileName);
        std::vector<std::string> starts;
        // The picker is replaced by a lambda that records where it was asked to start and answers
        // with the case's answer.
        form->setFolderPicker([&](HWND, const std::string& start) {
            starts.push_back(start);
            return c.answer;
        });
        setText("FlatEdit2", c.fileName);
        // Setting a highlight first lets the test see that the click resets it to -1 in every
        // case, a cancel included.
        form->state().HighlightIndex = 1;

        click("FlatSpeedButton1");

        // One start per click: the picker is asked exactly once.
        EXPECT_EQ(starts, std::vector<std::string>{c.start});
        EXPECT_EQ(textOf("FlatEdit2"), c.result);
        EXPECT_EQ(form->state().HighlightIndex, -1);
    }
}

// Help beside this test program, as beside fillforge.exe.
class HelpTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        programFolder = std::filesystem::path(winui::runningProgramPath()).parent_path();
        // The opener records each path it is asked for and fails with the reason no viewer for any
        // path in failing; an empty optional means it opened.
        form->setHelpOpener([this](HWND, const std::string& path) -> std::optional<std::string> {
            opened.push_back(path);
            return failing.count(path) ? std::optional<std::string>("no viewer") : std::nullopt;
        });
    }
    void TearDown() override {
        // Files placed beside the program are removed after each test, so no other test finds a
        // help file it did not place.
        for (const auto& made : placed) std::filesystem::remove(made);
        FormTest::TearDown();
    }
    std::string place(const char* name) {
        const std::filesystem::path path = programFolder / name;
        std::ofstream(path) << "help";
        placed.push_back(path);
        // u8string keeps the path's UTF-8 bytes; copying its char8_t units into a std::string
        // gives the text the form is expected to hand the opener.
        const std::u8string text = path.u8string();
        return std::string(text.begin(), text.end());
    }

    std::filesystem::path programFolder;
    std::vector<std::filesystem::path> placed;
    std::vector<std::string> opened;
    std::set<std::string> failing;
};

TEST_F(HelpTest, HelpOpensTheChmOrElseTheManualBesideTheProgramAndSaysWhenNeitherOpens) {
    const std::string chm = place(core::kHelpFileName);
    click("JvXPButton6");
    EXPECT_EQ(opened, std::vector<std::string>{chm});
    EXPECT_TRUE(shown->empty());

    // No viewer for the .chm: the manual in the browser.
    opened.clear();
    // From here the .chm fails, so one click tries it first and then the manual, in that order,
    // and still shows nothing.
    failing.insert(chm);
    const std::string manual = place(core::kManualFileName);
    click("JvXPButton6");
    EXPECT_EQ(opened, (std::vector<std::string>{chm, manual}));
    EXPECT_TRUE(shown->empty());

    // With both failing, a single box names the .chm and the reason its opening gave.
    failing.insert(manual);
    click("JvXPButton6");
    ASSERT_EQ(shown->size(), 1u);
    EXPECT_EQ(shown->front().text, core::helpNotShownText(chm, "no viewer"));
}

TEST_F(HelpTest, F1InAnyControlOfTheWindowIsHelp) {
    const std::string chm = place(core::kHelpFileName);
    for (const char* name : {"FlatEdit2", "FlatSpinEditInteger1", "JvXPButton5"}) {
        SCOPED_TRACE(name);
        opened.clear();
        // F1 goes through the window's message handling as if from each control in turn; every one
        // leads to the same .chm.
        MSG f1{control(name), WM_KEYDOWN, VK_F1, 0, 0, {}};
        winui::handleMessage(form->handle(), f1);
        EXPECT_EQ(opened, std::vector<std::string>{chm});
    }
}

TEST_F(SmallCommandsTest, TheLabelsAltKeysGoToTheirFieldsAndTabGoesOnInTheFormsOrder) {
    // Focus needs a visible window; SW_SHOWNA shows it without activating it.
    ShowWindow(form->handle(), SW_SHOWNA);
    const struct {
        wchar_t key;
        const char* field;
    } cases[] = {{L'n', "FlatEdit2"},
                 {L'i', "FlatEdit1"},
                 {L'z', "FlatSpinEditInteger1"},
                 {L'c', "JvXPButton5"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        // Starting on JvXPButton1 each time means the focus the test finds was moved by the key.
        SetFocus(control("JvXPButton1"));
        // Bit 29 of the LPARAM is the context code, set when Alt is held, so this WM_SYSCHAR reads
        // as Alt plus the letter.
        MSG alt{control("JvXPButton1"), WM_SYSCHAR, c.key, 1 << 29, 0, {}};
        winui::handleMessage(form->handle(), alt);
        EXPECT_EQ(GetFocus(), control(c.field));
    }
    // Tab from the size field goes to the Disk Free Size button beside it, not to a label's
    // new place.
    SetFocus(control("FlatSpinEditInteger1"));
    // Tab from the size field must follow the form's order to the button beside it.
    MSG tab{control("FlatSpinEditInteger1"), WM_KEYDOWN, VK_TAB, 0, 0, {}};
    winui::handleMessage(form->handle(), tab);
    EXPECT_EQ(GetFocus(), control("FlatSpeedButton3"));
}

// What a screen reader reads for a control: its accessible object's name.
std::wstring accessibleName(HWND control) {
    // The control's client object is asked for its own name (CHILDID_SELF); any failure reads as
    // (none), which fails the comparison with a readable value.
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT),
                                          IID_IAccessible, reinterpret_cast<void**>(&object))))
        return L"(none)";
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    std::wstring text = L"(none)";
    if (SUCCEEDED(object->get_accName(self, &name)) && name) text = name;
    // SysFreeString does nothing on a null BSTR, so this runs whether or not a name came back.
    SysFreeString(name);
    object->Release();
    return text;
}

// The glyph buttons' names are annotations (IAccPropServices), which Wine's oleacc does not read
// back: only the fields' names, which come from the window's order, are checked here.
TEST_F(SmallCommandsTest, AScreenReaderNamesTheFieldsByTheirLabels) {
    // COM is set up on this thread around the lookups and torn down after them.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const struct {
        const char* control;
        const wchar_t* name;
    } cases[] = {
        {"FlatEdit2", L"File Name"},
        {"FlatEdit1", L"Fill Char"},
        {"FlatSpinEditInteger1", L"File Size"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        EXPECT_EQ(accessibleName(control(c.control)), c.name);
    }
    CoUninitialize();
}

}  // namespace
}  // namespace winui_test
