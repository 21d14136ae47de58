// The window's parts on their own: the progress scale and display, the message box, Form2.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QtGlobal>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <limits>
#include <vector>

#include "core/folder_choice.h"
#include "diskinfo/dialog/disk_info_dialog.h"
#include "diskinfo/disk_probe.h"
#include "platform/file_system.h"
#include "platform/volumes.h"
#include "platform/whole_file.h"
#include "tests/support/recording_window.h"
#include "tests/support/temp_folder.h"
#include "ui/folder_picker.h"
#include "ui/list_view_rows.h"
#include "ui/message_box_dialog.h"
#include "ui/progress_display.h"
#include "window_common/style_sheet.h"
#include "window_common/window_log.h"

namespace ui_test {
namespace {

TEST(ProgressDisplay, TheLastValueReachesTheScreen) {
    QLabel counter;
    QProgressBar bar;
    gui::ProgressDisplay display(counter, bar);
    display.setMaximum(3);
    for (int block = 1; block <= 3; ++block) {
        display.step();
        display.showCounter(block * 1024);
    }
    // Without a flush the last values still show once their frame is due.
    EXPECT_TRUE(QTest::qWaitFor([&] { return counter.text() == QStringLiteral("3072"); }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar.value() == 3; }));
    display.showCounter(0);
    display.reset();
    EXPECT_EQ(counter.text(), QStringLiteral("0"));
    EXPECT_EQ(bar.value(), 0);
}

// What is left after the file is a pass over the list: a batch of many small files must not make
// one per file, or its run grows with the square of its rows.
TEST(ProgressDisplay, ABatchCountsTheRowsLeftOnlyWhenItDrawsTheFigures) {
    QLabel counter;
    QProgressBar bar;
    std::int64_t now = 0;
    gui::ProgressDisplay display(counter, bar, [&now] { return now; });
    constexpr int kFiles = 1000;
    display.startRun(std::int64_t{kFiles} * 1024);
    int passes = 0;
    for (int file = 0; file < kFiles; ++file) {
        now += 1'000'000;  // 1 ms a file: a second for the whole run
        display.followRunLeft(1024, [&passes, file] {
            ++passes;
            return std::int64_t{kFiles - file - 1} * 1024;
        });
        display.showCounter(1024);
    }
    display.followRunLeft(0, {});
    EXPECT_GE(passes, 1);
    EXPECT_LE(passes, 20) << "one pass over the rows per file";
}

TEST(ProgressDisplay, ANewMaximumKeepsThePositionCutToIt) {
    // A batch sets a new maximum for every file and resets the bar only at its end.
    QLabel counter;
    QProgressBar bar;
    gui::ProgressDisplay display(counter, bar);
    display.setMaximum(10);
    for (int block = 0; block < 6; ++block) display.step();
    display.setMaximum(20);
    EXPECT_EQ(display.position(), 6);
    EXPECT_EQ(bar.value(), 6);
    display.setMaximum(4);
    EXPECT_EQ(display.position(), 4);
    EXPECT_EQ(bar.value(), bar.maximum());
    display.step();
    EXPECT_EQ(display.position(), 4);
}

// The rows keep what they read of the items: whatever changes the items afterwards, in place or
// through the view, is what a later read gives, and every row keeps its identity.
TEST(ListViewRows, AReadAfterTheItemsChangedGivesTheirNewContent) {
    using core::FileEntry;
    const std::vector<FileEntry> start = {{"/t/a", "1", "K", "A", true},
                                          {"/t/b", "2", "M", "H", true},
                                          {"/t/c", "3", "B", "", false}};
    const struct Case {
        const char* name;
        std::function<void(QTreeWidget&)> change;
        std::vector<std::string> paths;  // of the rows afterwards
        FileEntry second;                // the row at index 1 afterwards
    } cases[] = {
        {"a caption renamed in place",
         [](QTreeWidget& view) {
             view.model()->setData(view.model()->index(1, 0), QStringLiteral("/t/B"));
         },
         {"/t/a", "/t/B", "/t/c"},
         {"/t/B", "2", "M", "H", true}},
        {"a check box clicked",
         [](QTreeWidget& view) { view.topLevelItem(1)->setCheckState(0, Qt::Unchecked); },
         {"/t/a", "/t/b", "/t/c"},
         {"/t/b", "2", "M", "H", false}},
        {"another column's text",
         [](QTreeWidget& view) { view.topLevelItem(1)->setText(3, QStringLiteral("RS")); },
         {"/t/a", "/t/b", "/t/c"},
         {"/t/b", "2", "M", "RS", true}},
        {"a row taken out of the view",
         [](QTreeWidget& view) { delete view.takeTopLevelItem(0); },
         {"/t/b", "/t/c"},
         {"/t/c", "3", "B", "", false}},
        {"the rows sorted by the view",
         [](QTreeWidget& view) { view.sortItems(0, Qt::DescendingOrder); },
         {"/t/c", "/t/b", "/t/a"},
         {"/t/b", "2", "M", "H", true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTreeWidget view;
        view.setColumnCount(4);
        gui::ListViewRows rows(view);
        rows.setRows(start);
        std::vector<core::RowId> ids;
        for (int i = 0; i < rows.rowCount(); ++i) ids.push_back(rows.rowId(i));
        ASSERT_EQ(rows.rows(), start);

        c.change(view);

        std::vector<std::string> paths;
        for (const FileEntry& entry : rows.rows()) paths.push_back(entry.path);
        EXPECT_EQ(paths, c.paths);
        EXPECT_EQ(rows.row(1), c.second);
        for (int i = 0; i < rows.rowCount(); ++i) {
            const core::RowId id = rows.rowId(i);
            EXPECT_EQ(rows.indexOfRow(id, 0), i);
            EXPECT_EQ(std::count(ids.begin(), ids.end(), id), 1) << "row " << i;
        }
    }
}

// Keeps a picture of box in FILLFORGE_GRAB_FOLDER, when it is set.
void grabBox(QMessageBox& box, const char* name) {
    if (const char* grabFolder = std::getenv("FILLFORGE_GRAB_FOLDER"))
        box.grab().save(QString::fromLocal8Bit(grabFolder) + QLatin1Char('/') +
                        QString::fromLatin1(name));
}

TEST(MessageBoxDialog, ShowsTheTypeAndButtonsAndReturnsTheAnswer) {
    const struct {
        core::MessageType type;
        core::MessageButtons buttons;
        QMessageBox::Icon icon;
        QMessageBox::StandardButton press;
        core::MessageAnswer answer;
        QMessageBox::StandardButton byEnter;  // the default button
    } cases[] = {
        {core::MessageType::Warning, core::MessageButtons::Ok, QMessageBox::Warning,
         QMessageBox::Ok, core::MessageAnswer::Ok, QMessageBox::Ok},
        {core::MessageType::Error, core::MessageButtons::Ok, QMessageBox::Critical, QMessageBox::Ok,
         core::MessageAnswer::Ok, QMessageBox::Ok},
        {core::MessageType::Confirmation, core::MessageButtons::YesNo, QMessageBox::Question,
         QMessageBox::No, core::MessageAnswer::No, QMessageBox::No},
        {core::MessageType::Confirmation, core::MessageButtons::YesNo, QMessageBox::Question,
         QMessageBox::Yes, core::MessageAnswer::Yes, QMessageBox::No},
        {core::MessageType::Confirmation, core::MessageButtons::YesNoDefaultYes,
         QMessageBox::Question, QMessageBox::No, core::MessageAnswer::No, QMessageBox::Yes},
        {core::MessageType::Confirmation, core::MessageButtons::YesNoDefaultYes,
         QMessageBox::Question, QMessageBox::Yes, core::MessageAnswer::Yes, QMessageBox::Yes},
    };
    QWidget owner;
    gui::MessageBoxDialog dialogs(&owner);
    for (const auto& c : cases) {
        QMessageBox::Icon shownIcon = QMessageBox::NoIcon;
        QString shownText;
        // A typed or pasted name in a message is text: as rich text it could draw a fake alert.
        Qt::TextFormat format = Qt::RichText;
        int buttonCount = 0;
        bool enterIsDefault = false;
        QTimer::singleShot(0, &owner, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            shownIcon = box->icon();
            shownText = box->text();
            format = box->textFormat();
            buttonCount = static_cast<int>(box->buttons().size());
            enterIsDefault = box->defaultButton() == box->button(c.byEnter);
            if (c.buttons == core::MessageButtons::YesNoDefaultYes)
                grabBox(*box, "message_box_enter_says_yes.png");
            box->button(c.press)->click();
        });
        EXPECT_EQ(dialogs.show(c.type, c.buttons, "No space\n\rleft"), c.answer);
        EXPECT_EQ(shownIcon, c.icon);
        EXPECT_EQ(shownText, QStringLiteral("No space\n\rleft"));
        EXPECT_EQ(format, Qt::PlainText);
        EXPECT_EQ(buttonCount, c.buttons == core::MessageButtons::Ok ? 1 : 2);
        EXPECT_TRUE(enterIsDefault);
    }
}

// Runs inspect on the message box dialogs opens next, then closes it with the button named close
// (an object name, or a standard button's text when none has it).
void onNextBox(QWidget& owner, std::function<void(QMessageBox&)> inspect, const QString& close) {
    QTimer::singleShot(0, &owner, [&owner, inspect = std::move(inspect), close] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        QCoreApplication::processEvents();  // laid out at its size
        inspect(*box);
        if (auto* named = box->findChild<QPushButton*>(close)) {
            named->click();
            return;
        }
        for (QAbstractButton* button : box->buttons())
            if (button->text().remove(QLatin1Char('&')) == close) button->click();
        Q_UNUSED(owner);
    });
}

TEST(MessageBoxDialog, ALongPathWrapsInsideTheBox) {
    const std::string path =
        "/media/user/BACKUP DISK 2024/projects/archive/2019/customers/"
        "northwind-traders/exports/monthly/december/full-backup-image.bin";
    const std::string text = "Cannot open \"" + path + "\": No such file or directory";
    QWidget owner;
    gui::MessageBoxDialog dialogs(&owner);
    onNextBox(
        owner,
        [&](QMessageBox& box) {
            auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            ASSERT_NE(label, nullptr);
            // Every line of the text lies inside the label, and the label inside the box.
            const QRect needed = label->fontMetrics().boundingRect(label->contentsRect(),
                                                                   Qt::TextWordWrap, label->text());
            EXPECT_LE(needed.width(), label->contentsRect().width());
            EXPECT_LE(needed.height(), label->contentsRect().height());
            EXPECT_LE(label->geometry().right(), box.contentsRect().right());
            EXPECT_GE(needed.height(), 2 * label->fontMetrics().lineSpacing());  // it wrapped
            grabBox(box, "message_box_long_path.png");
        },
        QStringLiteral("OK"));
    dialogs.show(core::MessageType::Error, core::MessageButtons::Ok, text);
}

TEST(MessageBoxDialog, ARepeatedRefusalOffersToStopOrGoOnAndTheEndListsTheRows) {
    QWidget owner;
    gui::MessageBoxDialog dialogs(&owner);
    const struct {
        const char* press;  // the button's object name, or a key
        Qt::Key key;
        core::RepeatAnswer answer;
    } cases[] = {
        {"GoOnWithoutAsking", Qt::Key_unknown, core::RepeatAnswer::GoOnQuietly},
        {"StopBatch", Qt::Key_unknown, core::RepeatAnswer::StopBatch},
        {"", Qt::Key_Return, core::RepeatAnswer::GoOnQuietly},
        {"", Qt::Key_Escape, core::RepeatAnswer::StopBatch},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.press);
        QString informative;
        onNextBox(
            owner,
            [&](QMessageBox& box) {
                EXPECT_EQ(box.icon(), QMessageBox::Critical);
                EXPECT_EQ(box.buttons().size(), 2);
                informative = box.informativeText();
                if (*c.press == '\0') QTest::keyClick(&box, c.key);
                if (c.key == Qt::Key_Return) grabBox(box, "message_box_repeat.png");
            },
            QString::fromLatin1(c.press));
        EXPECT_EQ(dialogs.askAboutRepeat(core::MessageType::Error, "Row 2: Cannot open \"/x\"",
                                         "Stop the batch, or go on?"),
                  c.answer);
        EXPECT_EQ(informative, QStringLiteral("Stop the batch, or go on?"));
    }

    QString detailed;
    onNextBox(
        owner,
        [&](QMessageBox& box) {
            detailed = box.detailedText();
            grabBox(box, "message_box_rows_not_made.png");
        },
        QStringLiteral("OK"));
    dialogs.showWithDetails(core::MessageType::Warning, "2 rows of the list were not made.",
                            "Row 1: one\nRow 2: two");
    EXPECT_EQ(detailed, QStringLiteral("Row 1: one\nRow 2: two"));
}

// Runs the real folder picker with path typed into it and accepted, its boxes answered by
// dialogs; what it picked, and whether it was still open after the accept.
struct Typed {
    std::optional<QString> picked;
    bool stayedOpen = false;
};
Typed pickTyped(const QString& path, test_support::RecordingDialogs& dialogs) {
    Typed typed;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // Typed into its name field: selectFile would take a missing folder as relative.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(path);
        static_cast<QDialog*>(dialog)->accept();  // through the dialog's own accept
        typed.stayedOpen = dialog->isVisible();
        if (typed.stayedOpen) dialog->reject();
    });
    typed.picked = gui::FileDialogFolderPicker(dialogs, platform::systemFileSystem())
                       .pickFolder(nullptr, QString());
    return typed;
}

TEST(FolderPicker, RefusesAFolderWhoseNameHoldsAControlCharacter) {
    test_support::TempFolder folder;
    struct Case {
        std::string name;
        bool refused;
    };
    const Case cases[] = {{"two\nlines", true}, {"tab\there", true}, {"plain", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.file(c.name);
        ASSERT_FALSE(platform::makeFolders(path));
        test_support::RecordingDialogs dialogs;
        const Typed typed = pickTyped(QString::fromStdString(path), dialogs);
        EXPECT_EQ(typed.picked.has_value(), !c.refused);
        EXPECT_EQ(typed.stayedOpen, c.refused);
        if (c.refused) {
            ASSERT_EQ(dialogs.shown.size(), 1u);
            EXPECT_EQ(dialogs.shown[0].type, core::MessageType::Error);
            EXPECT_EQ(dialogs.shown[0].text, core::folderNameHoldsControlText(path));
        } else {
            EXPECT_TRUE(dialogs.shown.empty());
            EXPECT_EQ(typed.picked, QString::fromStdString(path));
        }
    }
}

// A typed folder that does not exist is made, every missing level of it, once the user says Yes
// (Enter says Yes); No, or a folder that cannot be made, leaves the picker open and makes nothing.
TEST(FolderPicker, AMissingFolderIsMadeOnYesAndLeftOnNo) {
    test_support::TempFolder folder;
    test_support::writeFile(folder.file("file.bin"), "x");
    struct Case {
        const char* what;
        std::string path;
        core::MessageAnswer answer;
        bool made;
    };
    const Case cases[] = {
        {"Yes", folder.file("new/deeper/still"), core::MessageAnswer::Yes, true},
        {"No", folder.file("refused/deeper"), core::MessageAnswer::No, false},
        {"Yes to a folder under a file", folder.file("file.bin/sub"), core::MessageAnswer::Yes,
         false},
        // A name that would be markup as rich text is asked about as it is.
        {"No to a name like markup", folder.file("<h1 style=color:red>ALERT<br><img src=x.png>"),
         core::MessageAnswer::No, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test_support::RecordingDialogs dialogs;
        dialogs.answer = c.answer;
        const Typed typed = pickTyped(QString::fromStdString(c.path), dialogs);
        ASSERT_GE(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].type, core::MessageType::Confirmation);
        EXPECT_EQ(dialogs.shown[0].buttons, core::MessageButtons::YesNoDefaultYes);
        EXPECT_EQ(dialogs.shown[0].text, core::createMissingFolderText(c.path));
        const bool errorTold = dialogs.shown.size() == 2 &&
                               dialogs.shown[1].text == core::folderNotCreatedText(c.path);
        EXPECT_EQ(errorTold, !c.made && c.answer == core::MessageAnswer::Yes);
        EXPECT_EQ(typed.picked.has_value(), c.made);
        EXPECT_EQ(typed.stayedOpen, !c.made);
        EXPECT_EQ(QFileInfo(QString::fromStdString(c.path)).isDir(), c.made);
    }
}

TEST(DiskInfoDialog, FormCreateProbesTheDriveOfTheCurrentFolder) {
    diskinfo::DiskProbe probe(platform::systemVolumes());
    diskinfo::TForm2 form(probe, platform::systemVolumes());
    EXPECT_EQ(form.objectName(), QStringLiteral("Form2"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Disk Info"));
    EXPECT_FALSE(form.isVisible());
    const std::string drive = probe.driveOf(QDir::currentPath().toStdString());
    ASSERT_FALSE(drive.empty());
    EXPECT_EQ(probe.figures().rootPath, drive);
    EXPECT_GT(probe.FreeBytes(), 0);
}

// The windows' quiet fallbacks leave a line in fillforge.window once its info lines are on, and
// none while they are off (the default).
std::vector<QString>* loggedLines = nullptr;

void keepWindowLog(QtMsgType, const QMessageLogContext& context, const QString& text) {
    if (loggedLines && QLatin1String(context.category) == QLatin1String("fillforge.window"))
        loggedLines->push_back(text);
}

TEST(WindowLog, AStyleSheetThatDoesNotLoadIsLoggedOnlyWhenAskedFor) {
    std::vector<QString> lines;
    loggedLines = &lines;
    const QtMessageHandler previous = qInstallMessageHandler(keepWindowLog);
    const QString missing = QStringLiteral(":/styles/missing.qss");

    EXPECT_TRUE(window_common::loadStyleSheet(missing).isEmpty());
    EXPECT_TRUE(lines.empty());

    QLoggingCategory::setFilterRules(QStringLiteral("fillforge.window.info=true"));
    EXPECT_TRUE(window_common::loadStyleSheet(missing).isEmpty());
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(previous);
    loggedLines = nullptr;

    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines.front().contains(missing)) << lines.front().toStdString();
    EXPECT_FALSE(window_common::loadStyleSheet(QStringLiteral(":/styles/flat.qss")).isEmpty());
}

}  // namespace
}  // namespace ui_test
