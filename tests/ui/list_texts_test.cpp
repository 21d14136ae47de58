// How the file list shows its captions: characters that would hide or reorder a name as their
// codes, the whole of a long path, which the column cuts in its middle, as the row's hint, and no
// control character in a caption.
#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <QTreeWidget>
#include <string>

#include "tests/support/file_inspection.h"
#include "tests/ui/control_names.h"
#include "tests/ui/window_fixture.h"
#include "ui/list_view_rows.h"
#include "ui/row_highlight_delegate.h"

namespace ui_test {
namespace {

TEST(ListCaptionText, CharactersThatHideOrReorderANameAreShownAsTheirCodes) {
    const struct {
        QString caption;
        QString shown;
    } cases[] = {
        {QStringLiteral("/t/g_rtl\u202Etxt.exe"), QStringLiteral("/t/g_rtl<U+202E>txt.exe")},
        {QStringLiteral("/t/a\tb"), QStringLiteral("/t/a<U+0009>b")},
        {QStringLiteral("/t/zero\u200Bwidth\u2066x\u2069"),
         QStringLiteral("/t/zero<U+200B>width<U+2066>x<U+2069>")},
        {QStringLiteral("/t/c1\u0085.bin"), QStringLiteral("/t/c1<U+0085>.bin")},
        // Letters of any script stay as they are.
        {QStringLiteral("/t/\u00e9t\u00e9 \u05e9\u05dc\u05d5\u05dd.txt"),
         QStringLiteral("/t/\u00e9t\u00e9 \u05e9\u05dc\u05d5\u05dd.txt")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gui::RowHighlightDelegate::visibleText(c.caption), c.shown)
            << c.caption.toStdString();
}

TEST_F(WindowTest, ARowsHintIsItsWholeCaptionShownVisibly) {
    const std::string path = "/home/user/" + std::string(150, 'd') + "/g_rtl\u202Etxt.exe";
    window->rows().setRows({{path, "1", "K", "A", true}});
    auto* list = control<QTreeWidget>(kFileList);
    QApplication::processEvents();
    const QModelIndex caption = list->model()->index(0, 0);

    const QPoint at = list->visualRect(caption).center();
    QHelpEvent hint(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &hint);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(),
              QString::fromStdString("/home/user/" + std::string(150, 'd') + "/g_rtl") +
                  QStringLiteral("<U+202E>txt.exe"));
    QToolTip::hideText();
}

TEST_F(WindowTest, ARowOfTheListFileMakesTheNameTypingItWouldGive) {
    // A tab, as an edited list file can hold it: typed or pasted, it would have been left out.
    window->rows().setRows({{folder.file("tab\tbed.bin"), "1", "K", "A", true}});
    EXPECT_EQ(window->rows().row(0).path, folder.file("tabbed.bin"));
    click(kCreateFilesButton);
    EXPECT_EQ(test_support::fileSize(folder.file("tabbed.bin")), 1024);
    EXPECT_EQ(test_support::fileSize(folder.file("tab\tbed.bin")), -1);
}

}  // namespace
}  // namespace ui_test
