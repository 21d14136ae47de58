// The main window's file list: rows made from the fields, the list's commands and menu, a row
// into the fields, the highlight's drawing, and the list saved beside the program and read again.
#include "winui/main_form.h"

// windows.h comes before the system headers that build on it.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/list/list_commands.h"
#include "platform/file_attributes.h"
#include "platform/win32/wide_text.h"
#include "tests/support/recording_window.h"
#include "tests/support/temp_folder.h"
#include "winui/form1_controls.h"
#include "winui/popup_menu1.h"

namespace {

using core::MessageAnswer;
using test_support::RecordingDialogs;

// A row as ListView1 shows it: its four columns and its check box.
struct ShownRow {
    std::array<std::wstring, 4> columns;
    bool checked = true;
    bool operator==(const ShownRow&) const = default;
};

void PrintTo(const ShownRow& row, std::ostream* out) {
    *out << (row.checked ? "[x] " : "[ ] ");
    for (const std::wstring& column : row.columns) *out << platform::win32::utf8Of(column) << " | ";
}

std::vector<ShownRow> shownRows(HWND list) {
    std::vector<ShownRow> rows;
    for (int i = 0; i < ListView_GetItemCount(list); ++i) {
        ShownRow row;
        for (int column = 0; column < 4; ++column) {
            wchar_t text[512] = {};
            ListView_GetItemText(list, i, column, text, 512);
            row.columns[static_cast<std::size_t>(column)] = text;
        }
        row.checked = ListView_GetCheckState(list, i) != 0;
        rows.push_back(row);
    }
    return rows;
}

std::wstring windowText(HWND window) {
    wchar_t text[512] = {};
    GetWindowTextW(window, text, 512);
    return text;
}

// A window whose list lives in a folder of the test's own, its boxes answered by dialogs.
class FileListTest : public testing::Test {
protected:
    void SetUp() override { form = makeForm(); }

    std::unique_ptr<winui::TForm1> makeForm() {
        auto recording = std::make_unique<RecordingDialogs>();
        dialogs = recording.get();
        std::unique_ptr<winui::TForm1> made = winui::TForm1::create(
            GetModuleHandleW(nullptr),
            winui::FormStart{programPath(), folder.file("config"), std::move(recording)});
        EXPECT_TRUE(made);
        return made;
    }
    std::string programPath() const { return folder.file("fillforge.exe"); }
    HWND list() const { return form->control("ListView1"); }

    // Types a definition into the fields and presses "Add File Top List".
    void addFromFields(const std::wstring& path, std::int64_t amount, core::SizeUnit unit,
                       std::uint32_t attributes) {
        SendMessageW(form->control("FlatEdit2"), WM_SETTEXT, 0,
                     reinterpret_cast<LPARAM>(path.c_str()));
        // The size field's handler keeps RequestedAmount equal to the field; set it as it does.
        form->state().RequestedAmount = amount;
        form->fields().setUnit(unit);
        form->fields().setAttributes(core::AttributeChoice{attributes});
        SendMessageW(form->control("FlatSpeedButton2"), BM_CLICK, 0, 0);
    }
    void addRows(std::initializer_list<const wchar_t*> paths) {
        for (const wchar_t* path : paths) addFromFields(path, 1, core::SizeUnit::Bytes, 0);
    }
    void select(std::initializer_list<int> rows) {
        ListView_SetItemState(list(), -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
        for (const int row : rows) ListView_SetItemState(list(), row, LVIS_SELECTED, LVIS_SELECTED);
    }
    std::vector<std::wstring> captions() const {
        std::vector<std::wstring> shown;
        for (const ShownRow& row : shownRows(list())) shown.push_back(row.columns[0]);
        return shown;
    }
    // The menu item id chosen in PopupMenu1, as TrackPopupMenu reports it to the window.
    void choose(int id) { SendMessageW(form->handle(), WM_COMMAND, MAKEWPARAM(id, 0), 0); }

    test_support::TempFolder folder;
    RecordingDialogs* dialogs = nullptr;
    std::unique_ptr<winui::TForm1> form;
};

TEST_F(FileListTest, AddFileTopListPutsTheFieldsInANewRowOnce) {
    form->state().HighlightIndex = 0;
    addFromFields(L"C:\\t\\a.bin", 5, core::SizeUnit::KiB,
                  platform::kAttributeArchive | platform::kAttributeHidden);
    EXPECT_EQ(form->state().HighlightIndex, -1) << "a new row clears the highlight";
    addFromFields(L"C:\\t\\b.bin", -7, core::SizeUnit::GiB, 0);
    addFromFields(L"c:\\T\\A.BIN", 9, core::SizeUnit::Bytes, 0);  // listed, in other letters
    addFromFields(L"", 9, core::SizeUnit::Bytes, 0);              // no name
    const std::vector<ShownRow> expected = {
        {{L"C:\\t\\a.bin", L"5", L"K", L"AH"}, true},
        {{L"C:\\t\\b.bin", L"-7", L"G", L""}, true},
    };
    EXPECT_EQ(shownRows(list()), expected);
    EXPECT_TRUE(dialogs->shown.empty());
}

TEST_F(FileListTest, PopupMenu1HoldsTheItemsOfTheCaptionsAndEachReachesItsCommand) {
    HMENU menu = winui::makePopupMenu1();
    ASSERT_TRUE(menu);
    const auto caption = [](HMENU of, int place) {
        wchar_t text[64] = {};
        GetMenuStringW(of, static_cast<UINT>(place), text, 64, MF_BYPOSITION);
        return std::wstring(text);
    };
    ASSERT_EQ(GetMenuItemCount(menu), 3);
    EXPECT_EQ(caption(menu, 0), L"Delete File");
    EXPECT_EQ(GetMenuItemID(menu, 0), static_cast<UINT>(winui::kIdDeleteFile1));
    EXPECT_EQ(caption(menu, 1), L"Repaint List");
    EXPECT_EQ(GetMenuItemID(menu, 1), static_cast<UINT>(winui::kIdRepainList1));
    EXPECT_EQ(caption(menu, 2), L"Duplicate Selected");
    HMENU duplicates = GetSubMenu(menu, 2);
    ASSERT_TRUE(duplicates);
    const wchar_t* times[] = {L"X By 5",  L"X By 10", L"X By 20",
                              L"X By 30", L"X By 40", L"X By 50"};
    ASSERT_EQ(GetMenuItemCount(duplicates), 6);
    for (int tag = 0; tag < 6; ++tag) {
        SCOPED_TRACE(tag);
        EXPECT_EQ(caption(duplicates, tag), times[tag]);
        EXPECT_EQ(winui::duplicateTagOfId(static_cast<int>(GetMenuItemID(duplicates, tag))), tag);
    }
    DestroyMenu(menu);

    // Each duplicate item makes its count of copies of the one selected row.
    for (int tag = 0; tag < 6; ++tag) {
        SCOPED_TRACE(tag);
        ListView_DeleteAllItems(list());
        addRows({L"C:\\t\\x.bin"});
        select({0});
        choose(winui::kIdXBy5 + tag);
        EXPECT_EQ(ListView_GetItemCount(list()), 1 + core::duplicateCountOfTag(tag));
    }
}

TEST_F(FileListTest, DuplicateSelectedNumbersCopiesOfTheOneSelectedRow) {
    addFromFields(L"C:\\t\\a.bin", 3, core::SizeUnit::MiB, platform::kAttributeSystem);
    ListView_SetCheckState(list(), 0, FALSE);
    addRows({L"C:\\t\\a2.bin"});  // already listed: not made again
    select({0});
    choose(winui::kIdXBy5);
    const std::vector<std::wstring> expected = {L"C:\\t\\a.bin",  L"C:\\t\\a2.bin",
                                                L"C:\\t\\a0.bin", L"C:\\t\\a1.bin",
                                                L"C:\\t\\a3.bin", L"C:\\t\\a4.bin"};
    EXPECT_EQ(captions(), expected);
    const std::vector<ShownRow> rows = shownRows(list());
    EXPECT_EQ(rows.back(), (ShownRow{{L"C:\\t\\a4.bin", L"3", L"M", L"S"}, false}))
        << "a copy has its row's size, attributes and check box";

    // Not exactly one row selected: a warning, and nothing made.
    for (const std::initializer_list<int> selection :
         {std::initializer_list<int>{}, std::initializer_list<int>{0, 1}}) {
        dialogs->shown.clear();
        select(selection);
        choose(winui::kIdXBy5 + 5);
        EXPECT_EQ(captions(), expected);
        ASSERT_EQ(dialogs->shown.size(), 1u);
        EXPECT_EQ(dialogs->shown[0].text, core::kChooseOneToDuplicateText);
    }
}

// Delete File from the menu and the Delete key deletes exactly the selected rows once the user
// answers Yes; No keeps them.
TEST_F(FileListTest, DeleteFileDeletesTheSelectedRowsWhenTheUserSaysYes) {
    struct Case {
        const char* name;
        bool byKey;
        MessageAnswer answer;
        std::vector<std::wstring> left;
    };
    const Case cases[] = {
        {"menu, Yes", false, MessageAnswer::Yes, {L"b"}},
        {"menu, No", false, MessageAnswer::No, {L"a", L"b", L"c"}},
        {"Delete key, Yes", true, MessageAnswer::Yes, {L"b"}},
        {"Delete key, No", true, MessageAnswer::No, {L"a", L"b", L"c"}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        ListView_DeleteAllItems(list());
        dialogs->shown.clear();
        addRows({L"a", L"b", L"c"});
        select({0, 2});
        dialogs->answer = each.answer;
        if (each.byKey) {
            SendMessageW(list(), WM_KEYDOWN, VK_DELETE, 0);
        } else {
            choose(winui::kIdDeleteFile1);
        }
        EXPECT_EQ(captions(), each.left);
        ASSERT_EQ(dialogs->shown.size(), 1u);
        EXPECT_EQ(dialogs->shown[0].text, core::kDeleteFileText);
        EXPECT_EQ(dialogs->shown[0].buttons, core::MessageButtons::YesNo);
    }
}

TEST_F(FileListTest, ClearAllFilesEmptiesTheListWhenTheUserSaysYes) {
    for (const MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Yes}) {
        SCOPED_TRACE(answer == MessageAnswer::Yes ? "Yes" : "No");
        ListView_DeleteAllItems(list());
        dialogs->shown.clear();
        addRows({L"a", L"b"});
        form->state().HighlightIndex = 1;
        dialogs->answer = answer;
        SendMessageW(form->control("JvXPButton4"), BM_CLICK, 0, 0);
        ASSERT_EQ(dialogs->shown.size(), 1u);
        EXPECT_EQ(dialogs->shown[0].text, core::kClearAllText);
        EXPECT_EQ(ListView_GetItemCount(list()), answer == MessageAnswer::Yes ? 0 : 2);
        EXPECT_EQ(form->state().HighlightIndex, -1) << "cleared either way";
    }
}

// A row clicked, or moved to with the keyboard, puts its definition into the fields.
TEST_F(FileListTest, ARowClickedOrMovedToGoesIntoTheFields) {
    addFromFields(L"C:\\t\\first.bin", 1, core::SizeUnit::Bytes, 0);
    addFromFields(L"C:\\t\\second.bin", 12, core::SizeUnit::MiB,
                  platform::kAttributeReadOnly | platform::kAttributeSystem);
    addFromFields(L"C:\\t\\third.bin", 4, core::SizeUnit::GiB, platform::kAttributeArchive);
    addRows({L"C:\\t\\reset.bin"});

    select({1});
    NMITEMACTIVATE click{};
    click.hdr = {list(), static_cast<UINT_PTR>(winui::kIdListView1), static_cast<UINT>(NM_CLICK)};
    click.iItem = 1;
    SendMessageW(form->handle(), WM_NOTIFY, winui::kIdListView1, reinterpret_cast<LPARAM>(&click));
    EXPECT_EQ(windowText(form->control("FlatEdit2")), L"C:\\t\\second.bin");
    EXPECT_EQ(windowText(form->control("FlatSpinEditInteger1")), L"12");
    EXPECT_EQ(form->state().RequestedAmount, 12);
    EXPECT_EQ(form->fields().unit(), core::SizeUnit::MiB);
    EXPECT_EQ(form->fields().attributes().bits,
              platform::kAttributeReadOnly | platform::kAttributeSystem);

    // Down from the focused row selects the next one and loads it.
    ListView_SetItemState(list(), 1, LVIS_FOCUSED, LVIS_FOCUSED);
    SendMessageW(list(), WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(windowText(form->control("FlatEdit2")), L"C:\\t\\third.bin");
    EXPECT_EQ(windowText(form->control("FlatSpinEditInteger1")), L"4");
    EXPECT_EQ(form->fields().unit(), core::SizeUnit::GiB);
    EXPECT_EQ(form->fields().attributes().bits, platform::kAttributeArchive);
    EXPECT_TRUE(dialogs->shown.empty());
}

TEST_F(FileListTest, ARowWithoutANumberPutsOnlyItsNameIntoTheFieldsAndSaysWhy) {
    addFromFields(L"C:\\t\\kept.bin", 8, core::SizeUnit::KiB, platform::kAttributeHidden);
    // A list file can hold any text as a row's size.
    ListView_SetItemText(list(), 0, 1, const_cast<wchar_t*>(L"lots"));
    addFromFields(L"C:\\t\\other.bin", 3, core::SizeUnit::Bytes, 0);
    select({0});
    NMITEMACTIVATE click{};
    click.hdr = {list(), static_cast<UINT_PTR>(winui::kIdListView1), static_cast<UINT>(NM_CLICK)};
    click.iItem = 0;
    SendMessageW(form->handle(), WM_NOTIFY, winui::kIdListView1, reinterpret_cast<LPARAM>(&click));
    EXPECT_EQ(windowText(form->control("FlatEdit2")), L"C:\\t\\kept.bin");
    EXPECT_EQ(form->state().RequestedAmount, 3) << "the size field keeps what it had";
    EXPECT_EQ(form->fields().unit(), core::SizeUnit::Bytes);
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].type, core::MessageType::Warning);
}

// The list view asks the window how to draw each row: the highlighted one light green, the
// others in the window's colour while one is, and as the list draws them while none is.
TEST_F(FileListTest, TheHighlightedRowIsDrawnLightGreen) {
    addRows({L"a", L"b", L"c"});
    const auto draw = [this](DWORD stage, int row, LRESULT* answer) {
        NMLVCUSTOMDRAW custom{};
        custom.nmcd.hdr = {list(), static_cast<UINT_PTR>(winui::kIdListView1),
                           static_cast<UINT>(NM_CUSTOMDRAW)};
        custom.nmcd.dwDrawStage = stage;
        custom.nmcd.dwItemSpec = static_cast<DWORD_PTR>(row);
        custom.clrTextBk = CLR_DEFAULT;
        *answer = SendMessageW(form->handle(), WM_NOTIFY, winui::kIdListView1,
                               reinterpret_cast<LPARAM>(&custom));
        return custom.clrTextBk;
    };
    LRESULT answer = 0;
    draw(CDDS_PREPAINT, 0, &answer);
    EXPECT_EQ(answer, CDRF_NOTIFYITEMDRAW) << "the rows are drawn one by one";

    struct Case {
        int highlight;
        int row;
        COLORREF ground;
        LRESULT answer;
    };
    const Case cases[] = {
        {1, 1, core::kHighlightColour, CDRF_NEWFONT},
        {1, 0, GetSysColor(COLOR_WINDOW), CDRF_NEWFONT},
        {1, 2, GetSysColor(COLOR_WINDOW), CDRF_NEWFONT},
        {-1, 1, CLR_DEFAULT, CDRF_DODEFAULT},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(testing::Message() << "highlight " << each.highlight << ", row " << each.row);
        form->state().HighlightIndex = each.highlight;
        EXPECT_EQ(draw(CDDS_ITEMPREPAINT, each.row, &answer), each.ground);
        EXPECT_EQ(answer, each.answer);
    }

    // Repaint List ends the highlight.
    form->state().HighlightIndex = 1;
    choose(winui::kIdRepainList1);
    EXPECT_EQ(form->state().HighlightIndex, -1);
    EXPECT_EQ(draw(CDDS_ITEMPREPAINT, 1, &answer), static_cast<COLORREF>(CLR_DEFAULT));
}

TEST_F(FileListTest, TheListIsSavedBesideTheProgramAndReadAgainByTheNextWindow) {
    // A copy of this program stands in for fillforge.exe in a folder of the user's own.
    wchar_t self[MAX_PATH] = {};
    ASSERT_GT(GetModuleFileNameW(nullptr, self, MAX_PATH), 0u);
    ASSERT_TRUE(CopyFileW(self, platform::win32::wideOf(programPath()).c_str(), TRUE));
    form = makeForm();

    addFromFields(L"C:\\t\\één.bin", 5, core::SizeUnit::KiB, platform::kAttributeArchive);
    addFromFields(L"C:\\t\\two.bin", 2, core::SizeUnit::GiB, 0);
    ListView_SetCheckState(list(), 1, FALSE);
    const std::vector<ShownRow> saved = shownRows(list());
    EXPECT_TRUE(form->saveListAtClose());
    EXPECT_TRUE(dialogs->shown.empty());
    EXPECT_GT(test_support::fileSize(folder.file("fillforge.ini")), 0);
    EXPECT_EQ(test_support::fileSize(folder.file("config/fillforge.ini")), -1) << "not per user";

    form.reset();
    form = makeForm();
    EXPECT_EQ(shownRows(list()), saved);
    EXPECT_TRUE(dialogs->shown.empty());

    // A list another window saved meanwhile is kept; the rows go beside it, and the user is told.
    const std::string other = "[Files]\r\n";
    test_support::writeFile(folder.file("fillforge.ini"), other);
    addRows({L"C:\\t\\three.bin"});
    EXPECT_TRUE(form->saveListAtClose());
    EXPECT_EQ(test_support::readFile(folder.file("fillforge.ini")), other);
    EXPECT_GT(test_support::fileSize(folder.file("fillforge2.ini")), 0);
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].type, core::MessageType::Information);
}

// A list that cannot be read is told of as the window starts, through the window's messages
// (a test's, here: a system box would wait for a click).
TEST_F(FileListTest, AListThatCannotBeReadIsToldOfAtStart) {
    ASSERT_TRUE(
        CreateDirectoryW(platform::win32::wideOf(folder.file("fillforge.ini")).c_str(), nullptr));
    form = makeForm();
    EXPECT_EQ(ListView_GetItemCount(list()), 0);
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].type, core::MessageType::Warning);
    EXPECT_NE(dialogs->shown[0].text.find("fillforge.ini"), std::string::npos)
        << dialogs->shown[0].text;
}

// A caption renamed in place keeps what typing a name leaves of the text; an empty or cancelled
// edit keeps the old caption.
TEST_F(FileListTest, ARenamedCaptionLosesItsControlCharacters) {
    struct Case {
        const wchar_t* typed;  // null: the edit was cancelled
        const wchar_t* caption;
    };
    const Case cases[] = {
        {L"C:\\t\\re\tnamed\r\n.bin", L"C:\\t\\renamed.bin"},
        {L"", L"C:\\t\\old.bin"},
        {nullptr, L"C:\\t\\old.bin"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.typed ? platform::win32::utf8Of(each.typed) : "cancelled");
        ListView_DeleteAllItems(list());
        addRows({L"C:\\t\\old.bin"});
        std::wstring typed = each.typed ? each.typed : L"";
        NMLVDISPINFOW edit{};
        edit.hdr = {list(), static_cast<UINT_PTR>(winui::kIdListView1),
                    static_cast<UINT>(LVN_ENDLABELEDITW)};
        edit.item.iItem = 0;
        edit.item.pszText = each.typed ? typed.data() : nullptr;
        SendMessageW(form->handle(), WM_NOTIFY, winui::kIdListView1,
                     reinterpret_cast<LPARAM>(&edit));
        EXPECT_EQ(captions(), std::vector<std::wstring>{each.caption});
    }
}

// Before a run the rows typed in are saved, so that a run that never ends loses none; a list
// nobody changed is not written.
TEST_F(FileListTest, AChangedListIsSavedBeforeARun) {
    form->saveChangedListBeforeRun();
    EXPECT_EQ(test_support::fileSize(folder.file("fillforge.ini")), -1) << "unchanged";
    addRows({L"C:\\t\\kept.bin"});
    form->saveChangedListBeforeRun();
    const std::string saved = test_support::readFile(folder.file("fillforge.ini"));
    EXPECT_NE(saved.find("kept.bin"), std::string::npos) << saved;

    // Another window's list saved meanwhile is kept: the rows go beside it, told of at close.
    test_support::writeFile(folder.file("fillforge.ini"), "[Files]\r\n");
    addRows({L"C:\\t\\more.bin"});
    form->saveChangedListBeforeRun();
    EXPECT_TRUE(dialogs->shown.empty()) << "not during the run";
    EXPECT_TRUE(form->saveListAtClose());
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_NE(dialogs->shown[0].text.find("fillforge2.ini"), std::string::npos)
        << dialogs->shown[0].text;
}

// Space in the list turns the focused row's check box, which Create File(s) reads.
TEST_F(FileListTest, SpaceTurnsTheFocusedRowsCheckBox) {
    addRows({L"a", L"b"});
    select({1});
    ListView_SetItemState(list(), 1, LVIS_FOCUSED, LVIS_FOCUSED);
    for (const bool checked : {false, true}) {
        SendMessageW(list(), WM_KEYDOWN, VK_SPACE, 0);
        SendMessageW(list(), WM_CHAR, L' ', 0);
        SendMessageW(list(), WM_KEYUP, VK_SPACE, 0);
        EXPECT_EQ(form->rows().row(1).checked, checked);
        EXPECT_TRUE(form->rows().row(0).checked);
    }
}

// The first item of the menu a timer found open while the window's context menu ran, before
// the timer closed it; empty when none was open.
std::wstring g_openMenuFirstItem;

void CALLBACK closeOpenMenu(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    if (HWND open = FindWindowW(L"#32768", nullptr)) {
        wchar_t first[64] = {};
        GetMenuStringW(reinterpret_cast<HMENU>(SendMessageW(open, MN_GETHMENU, 0, 0)), 0, first, 64,
                       MF_BYPOSITION);
        g_openMenuFirstItem = first;
    }
    EndMenu();
}

// The right button (or the menu key) in the list opens PopupMenu1.
TEST_F(FileListTest, TheContextMenuOfTheListIsPopupMenu1) {
    addRows({L"a"});
    for (const LPARAM at : {MAKELPARAM(40, 60), MAKELPARAM(-1, -1)}) {
        g_openMenuFirstItem.clear();
        const UINT_PTR timer = SetTimer(nullptr, 0, 50, closeOpenMenu);
        ASSERT_NE(timer, 0u);
        SendMessageW(form->handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(list()), at);
        KillTimer(nullptr, timer);  // when no menu was open to close
        EXPECT_EQ(g_openMenuFirstItem, L"Delete File");
    }
}

// A batch follows its rows by identity while the user deletes rows during the run.
TEST_F(FileListTest, ARowKeepsItsIdentityWhileRowsBeforeItGo) {
    addRows({L"a", L"b", L"c"});
    winui::ListViewRows& rows = form->rows();
    const core::RowId b = rows.rowId(1);
    const core::RowId c = rows.rowId(2);
    EXPECT_NE(b, c);
    rows.removeRow(0);
    EXPECT_EQ(rows.indexOfRow(c, 2), 1);
    EXPECT_EQ(rows.indexOfRow(b, 0), 0);
    rows.removeRow(1);
    EXPECT_EQ(rows.indexOfRow(c, 1), -1) << "gone";
    addRows({L"c"});
    EXPECT_NE(rows.rowId(1), c) << "a new row is another row, whatever its caption";
    EXPECT_EQ(rows.indexOfRow(rows.rowId(1), 5), 1);
}

}  // namespace
