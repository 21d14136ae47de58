// The file list through the window: adding, loading a row into the fields, the context menu,
// the highlight, "Create File(s)" and the list file kept between runs.
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QRadioButton>
#include <QScreen>
#include <QTreeWidget>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "core/list/list_file.h"
#include "core/run/creation_texts.h"
#include "platform/file_attributes.h"
#include "platform/file_system.h"
#include "tests/support/recording_file_system.h"
#include "tests/support/scratch_volume.h"
#include "tests/support/unwritable_folder.h"
#include "tests/ui/control_names.h"
#include "tests/ui/window_fixture.h"
#include "ui/list_view_rows.h"

namespace ui_test {
namespace {

using core::FileEntry;
using test_support::fileSize;

class FileListTest : public WindowTest {
protected:
    QTreeWidget* list() { return control<QTreeWidget>(kFileList); }
    std::vector<FileEntry> rows() { return window->rows().rows(); }
    void setRows(const std::vector<FileEntry>& entries) { window->rows().setRows(entries); }
    void select(std::initializer_list<int> indexes) {
        list()->clearSelection();
        for (int index : indexes) list()->topLevelItem(index)->setSelected(true);
    }
    void trigger(const char* action) {
        auto* found = window->findChild<QAction*>(QString::fromLatin1(action));
        ASSERT_NE(found, nullptr) << action;
        found->trigger();
    }
    // Clicks row index as a user would, which loads it into the fields.
    void clickRow(int index) {
        const QRect place = list()->visualItemRect(list()->topLevelItem(index));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, place.center());
    }
    QString path(int n) { return QString::fromStdString(folder.file("r" + std::to_string(n))); }
    FileEntry row(int n, const std::string& amount = "1", const std::string& unit = "K") {
        return FileEntry{path(n).toStdString(), amount, unit, "A", true};
    }
};

TEST_F(FileListTest, AddTakesTheFieldsAndRefusesAListedCaption) {
    typeTarget("/t/A.txt");
    typeSize(QStringLiteral("12"));
    control<QRadioButton>(kMbUnit)->click();
    control<QCheckBox>(kReadOnlyBox)->setChecked(false);
    control<QCheckBox>(kSystemBox)->setChecked(true);
    click(kAddToListButton);
    typeTarget("/T/a.TXT");
    click(kAddToListButton);
    typeTarget("");
    click(kAddToListButton);

    EXPECT_EQ(rows(), (std::vector<FileEntry>{{"/t/A.txt", "12", "M", "AHS", true}}));
    EXPECT_EQ(list()->topLevelItem(0)->text(1), QStringLiteral("12"));
}

TEST_F(FileListTest, ClickingARowLoadsItIntoTheFields) {
    setRows({{"/t/one", "7", "g", "RS", true},
             {"/t/bad", "12x", "K", "A", true},
             {"/t/typo", "3", "1 k", "H", true}});
    clickRow(0);
    EXPECT_EQ(control<QLineEdit>(kFileNameField)->text(), QStringLiteral("/t/one"));
    EXPECT_EQ(window->state().RequestedAmount, 7);
    EXPECT_TRUE(control<QRadioButton>(kGbUnit)->isChecked());  // "g" loads as "Gb"
    EXPECT_FALSE(control<QCheckBox>(kArchiveBox)->isChecked());
    EXPECT_TRUE(control<QCheckBox>(kReadOnlyBox)->isChecked());
    EXPECT_FALSE(control<QCheckBox>(kHiddenBox)->isChecked());
    EXPECT_TRUE(control<QCheckBox>(kSystemBox)->isChecked());

    // A row whose amount is no number: its caption is loaded, the rest stays, a warning says why.
    clickRow(1);
    EXPECT_EQ(control<QLineEdit>(kFileNameField)->text(), QStringLiteral("/t/bad"));
    EXPECT_EQ(window->state().RequestedAmount, 7);
    EXPECT_TRUE(control<QRadioButton>(kGbUnit)->isChecked());
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "The size \"12x\" of /t/bad is not a whole number");

    // A unit text that names no unit is never loaded as "Gb": the fields keep theirs and a
    // warning says why.
    control<QRadioButton>(kKbUnit)->click();
    clickRow(2);
    EXPECT_EQ(control<QLineEdit>(kFileNameField)->text(), QStringLiteral("/t/typo"));
    EXPECT_EQ(window->state().RequestedAmount, 7);
    EXPECT_TRUE(control<QRadioButton>(kKbUnit)->isChecked());
    EXPECT_FALSE(control<QCheckBox>(kHiddenBox)->isChecked());
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[1].text,
              "The unit \"1 k\" of /t/typo is none this program knows: write B, K, M or G (or KB, "
              "KiB, MB, MiB, GB, GiB)");
}

TEST_F(FileListTest, ContextMenuDuplicatesAndDeletesTheSelectedRows) {
    auto* menu = window->findChild<QMenu*>(QString::fromLatin1(kListMenu));
    ASSERT_NE(menu, nullptr);
    QStringList captions;
    for (QAction* action : menu->actions()) captions << action->text();
    EXPECT_EQ(captions, (QStringList{"Delete File", "Repaint List", "Duplicate Selected"}));
    const char* copies[] = {kCopiesBy5Item,  kCopiesBy10Item, kCopiesBy20Item,
                            kCopiesBy30Item, kCopiesBy40Item, kCopiesBy50Item};
    for (int tag = 0; tag < 6; ++tag) {
        auto* action = window->findChild<QAction*>(QString::fromLatin1(copies[tag]));
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->data().toInt(), tag);
    }

    setRows({{"/t/log.txt", "5", "M", "ARH", false}});
    select({0});
    trigger(kCopiesBy10Item);
    ASSERT_EQ(list()->topLevelItemCount(), 11);
    EXPECT_EQ(rows()[10], (FileEntry{"/t/log9.txt", "5", "M", "ARH", false}));

    select({1, 3});
    trigger(kCopiesBy5Item);
    EXPECT_EQ(dialogs.shown.back().text, "Choose just one file to duplicate");

    dialogs.answer = core::MessageAnswer::Yes;
    trigger(kDeleteFileItem);
    EXPECT_EQ(dialogs.shown.back().text, "Delete File ??");
    ASSERT_EQ(list()->topLevelItemCount(), 9);
    EXPECT_EQ(rows()[1].path, "/t/log1.txt");
    EXPECT_EQ(rows()[2].path, "/t/log3.txt");

    trigger(kRepaintListItem);
    EXPECT_EQ(window->state().HighlightIndex, -1);
    click(kClearAllFilesButton);
    EXPECT_EQ(dialogs.shown.back().text, "To Clear All Items ?");
    EXPECT_EQ(list()->topLevelItemCount(), 0);
}

TEST_F(FileListTest, CreateFilesMakesTheCheckedRowsAndDrawsTheLastOneLightGreen) {
    setRows({row(0), row(1, "2", "B"), row(2)});
    list()->topLevelItem(1)->setCheckState(0, Qt::Unchecked);

    click(kCreateFilesButton);

    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(fileSize(folder.file("r0")), 1024);
    EXPECT_EQ(fileSize(folder.file("r1")), -1);
    EXPECT_EQ(fileSize(folder.file("r2")), 1024);
    EXPECT_EQ(window->state().HighlightIndex, 2);
    EXPECT_TRUE(idle());

    // The light green is on the highlighted row only; the others have the window colour.
    const QImage picture = list()->viewport()->grab().toImage();
    const auto colourAt = [&](int index) {
        const QRect place = list()->visualItemRect(list()->topLevelItem(index));
        return picture.pixelColor(place.right() - 3, place.center().y());
    };
    EXPECT_EQ(colourAt(2), QColor(204, 255, 204));
    EXPECT_EQ(colourAt(0), list()->palette().color(QPalette::Base));

    // Deleting a row above it leaves the light green on the same index, now the next row's.
    dialogs.answer = core::MessageAnswer::Yes;
    select({0});
    trigger(kDeleteFileItem);
    EXPECT_EQ(window->state().HighlightIndex, 2);
}

// A batch whose rows' folder is gone (a stick that is not mounted): one box for the first row,
// one question at the second, then the rows are gone through without asking and one box at the
// end lists them all; the rows that can be made still are.
TEST_F(FileListTest, RowsThatAllFailTheSameWayAskOnceAndAreListedAtTheEnd) {
    const std::string gone = folder.file("stick");
    std::vector<core::FileEntry> entries;
    for (int n = 0; n < 6; ++n)
        entries.push_back({gone + "/f" + std::to_string(n), "1", "K", "A", true});
    entries.push_back(row(6));
    setRows(entries);
    dialogs.repeatAnswer = core::RepeatAnswer::GoOnQuietly;

    click(kCreateFilesButton);

    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text,
              "Row 1: Cannot open \"" + gone + "/f0\": No such file or directory");
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].text,
              "Row 2: Cannot open \"" + gone + "/f1\": No such file or directory");
    ASSERT_EQ(dialogs.detailed.size(), 1u);
    EXPECT_EQ(dialogs.detailed[0].text, "6 rows of the list were not made.");
    EXPECT_EQ(
        std::count(dialogs.detailed[0].details.begin(), dialogs.detailed[0].details.end(), '\n'),
        5);
    EXPECT_EQ(fileSize(folder.file("r6")), 1024);
    EXPECT_EQ(window->state().HighlightIndex, 6);
    EXPECT_TRUE(idle());
}

// STOP shows where the batch ended: the row made last stays light green, and the status bar names
// the file STOP cut, what it holds and that it is incomplete; no box waits.
// A write error ends the batch at its row: its box names the row, and the end's box lists it with
// the checked rows after it, which were never made.
TEST_F(FileListTest, AWriteErrorListsTheRowsTheBatchDidNotMake) {
    test_support::RecordingFileSystem recording;
    files = &recording;
    openWindow(fixedDrive);
    setRows({row(0), row(1, "3", "M"), row(2)});
    // The window writes a MiB at a time: the second write of the second file.
    recording.failCall(test_support::RecordingFileSystem::Call::Write, 3,
                       platform::OsError::Kind::Full);

    click(kCreateFilesButton);

    const std::string failure = "Row 2 (" + folder.file("r1") + "): Cannot write \"" +
                                folder.file("r1") + "\": No space left on device";
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, failure);
    ASSERT_EQ(dialogs.detailed.size(), 1u);
    EXPECT_EQ(dialogs.detailed[0].text,
              "2 rows of the list were not made. The batch ended at row 2 on a write error.");
    EXPECT_EQ(dialogs.detailed[0].details,
              failure + "\nRow 3 (" + folder.file("r2") +
                  "): not made: the batch ended before it, on the write error at row 2");
    EXPECT_EQ(fileSize(folder.file("r1")), 1 << 20);
    EXPECT_EQ(fileSize(folder.file("r2")), -1);
    EXPECT_EQ(window->state().HighlightIndex, 0);
    EXPECT_TRUE(idle());
}

// A row of more than one write is measured against its own drive's room before its file is
// touched, as Create File's request is: one too large is refused in a box naming its row, with no
// file made for it, and the batch goes on; one of exactly the room is made whole.
TEST_F(FileListTest, ARowTooLargeForItsDriveIsRefusedBeforeItsFileIsMade) {
    test_support::RecordingFileSystem recording;
    files = &recording;
    fixedDrive.freeBytes = 3 << 20;
    openWindow(fixedDrive);
    setRows({row(0), row(1, "4", "M"), row(2, "3", "M"), row(3)});

    click(kCreateFilesButton);

    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text,
              "Row 2 (" + folder.file("r1") + "): " + core::noSpaceText(3 << 20));
    EXPECT_EQ(fileSize(folder.file("r1")), -1);
    EXPECT_EQ(recording.count(test_support::RecordingFileSystem::Call::Create), 3u)
        << "no file made for the row refused";
    EXPECT_EQ(fileSize(folder.file("r0")), 1024);
    EXPECT_EQ(fileSize(folder.file("r2")), 3 << 20);
    EXPECT_EQ(fileSize(folder.file("r3")), 1024);
    // The rows of one write are told by their write; only the two larger ones were measured.
    EXPECT_EQ(fixedDrive.drivesAsked.size(), 2u);
    EXPECT_EQ(window->state().HighlightIndex, 3);
    EXPECT_TRUE(idle());
    grabWindow("batch_row_refused_for_room.png");
}

TEST_F(FileListTest, StopDuringTheSecondFileShowsWhereTheBatchEnded) {
    setRows({row(0), row(1, "4", "M"), row(2)});
    // STOP arrives as a click while the second file is being written.
    int pumps = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, window.get(), [&] {
        if (fileSize(folder.file("r1")) > 0 && pumps++ == 0) click(kStopButton);
    });
    timer.start(0);
    click(kCreateFilesButton);

    EXPECT_EQ(fileSize(folder.file("r0")), 1024);
    EXPECT_EQ(fileSize(folder.file("r1")) % 1024, 0);
    EXPECT_LT(fileSize(folder.file("r1")), 4 << 20);
    EXPECT_EQ(fileSize(folder.file("r2")), -1);
    EXPECT_EQ(window->state().HighlightIndex, 0);
    EXPECT_EQ(statusNote(), "Stopped: Row 2 (" + folder.file("r1") + ") holds " +
                                std::to_string(fileSize(folder.file("r1"))) +
                                " of 4194304 bytes and is incomplete");
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_TRUE(idle());
    grabWindow("batch_stopped.png");
    // The next command begins without it.
    typeTarget("");
    click(kCreateFileButton);
    EXPECT_EQ(statusNote(), "");
}

// The rows of ListView1 keep their identity through a run: a row deleted while the second file
// is written moves the others up, and each file still gets its own row's size and attributes,
// none is written twice and the light green goes to the row of the last file made.
TEST_F(FileListTest, RowsDeletedDuringARunAreFollowedByIdentityInTheListView) {
    struct Case {
        const char* name;
        int deleted;
        std::vector<long long> sizes;  // of r0 to r2
        std::string highlightedPath;
    };
    const Case cases[] = {
        {"the row before", 0, {1024, 4 << 20, 1024}, "r2"},
        {"the row being written", 1, {1024, 4 << 20, 1024}, "r2"},
        {"the row after", 2, {1024, 4 << 20, -1}, "r1"},
    };
    const std::uint32_t attributesOf[] = {platform::kAttributeArchive, platform::kAttributeHidden,
                                          platform::kAttributeSystem};
    dialogs.answer = core::MessageAnswer::Yes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int n = 0; n < 3; ++n) std::filesystem::remove(folder.file("r" + std::to_string(n)));
        setRows({{folder.file("r0"), "1", "K", "A", true},
                 {folder.file("r1"), "4", "M", "H", true},
                 {folder.file("r2"), "1", "K", "S", true}});
        bool deleted = false;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, window.get(), [&] {
            if (deleted || fileSize(folder.file("r1")) <= 0) return;
            deleted = true;
            select({c.deleted});
            trigger(kDeleteFileItem);
        });
        timer.start(0);

        click(kCreateFilesButton);

        ASSERT_TRUE(deleted);
        ASSERT_EQ(list()->topLevelItemCount(), 2);
        for (int n = 0; n < 3; ++n) {
            const std::string made = folder.file("r" + std::to_string(n));
            EXPECT_EQ(fileSize(made), c.sizes[n]) << made;
            if (c.sizes[n] > 0) {
                EXPECT_EQ(platform::systemFileSystem().attributes(made).value(), attributesOf[n])
                    << made << " has its own row's attributes";
            }
        }
        const int highlight = window->state().HighlightIndex;
        ASSERT_GE(highlight, 0);
        ASSERT_LT(highlight, 2);
        EXPECT_EQ(rows()[static_cast<std::size_t>(highlight)].path, folder.file(c.highlightedPath));
        EXPECT_TRUE(idle());
    }
}

TEST_F(FileListTest, UntickingOverWriteFileDuringARunProtectsTheFilesNotReachedYet) {
    setRows({row(0, "4", "M"), row(1), row(2)});
    test_support::writeFile(folder.file("r1"), "old");
    test_support::writeFile(folder.file("r2"), "old");
    duringRun([this] { control<QCheckBox>(kOverWriteBox)->setChecked(false); });

    click(kCreateFilesButton);

    ASSERT_TRUE(ranInside);
    EXPECT_EQ(fileSize(folder.file("r0")), 4 << 20);
    EXPECT_EQ(test_support::readFile(folder.file("r1")), "old");
    EXPECT_EQ(test_support::readFile(folder.file("r2")), "old");
    ASSERT_EQ(dialogs.shown.size(), 2u);
    // The first box names its row, as the later ones do: the light green is on row 1.
    EXPECT_EQ(dialogs.shown[0].text, "Row 2 (" + folder.file("r1") + "): File Allready Exist !!");
    EXPECT_TRUE(idle());
}

// What the screen shows of the list, not a fresh drawing of it: a row drawn light green keeps its
// colour there until the list draws that row again.
TEST_F(FileListTest, TheLightGreenOnScreenFollowsTheHighlightOutOfSight) {
    std::vector<FileEntry> entries;
    for (int n = 0; n < 100; ++n) entries.push_back(row(n));
    setRows(entries);
    const struct Step {
        int highlight;
        int scrollTo;  // a row to bring into view first; -1 to leave the view as it is
    } steps[] = {
        {2, -1},   // within the rows in view
        {5, -1},   // moves between them
        {80, -1},  // leaves them
        {85, -1},  // moves out of sight
        {85, 85},  // is looked for
        {-1, -1},  // is cleared
    };
    for (const Step& step : steps) {
        SCOPED_TRACE("highlight " + std::to_string(step.highlight));
        if (step.scrollTo >= 0) list()->scrollToItem(list()->topLevelItem(step.scrollTo));
        // Past the interval, so that the repaint draws at once, and the drawing done.
        QTest::qWait(gui::ListViewRows::kRepaintIntervalMs + 5);
        window->state().HighlightIndex = step.highlight;
        window->rows().repaint();
        QTest::qWait(gui::ListViewRows::kRepaintIntervalMs + 5);
        const QImage screen =
            QGuiApplication::primaryScreen()->grabWindow(window->winId()).toImage();
        int inView = 0;
        for (int n = 0; n < 100; ++n) {
            const QRect place = list()->visualItemRect(list()->topLevelItem(n));
            if (!list()->viewport()->rect().contains(place)) continue;
            ++inView;
            const QPoint spot = list()->viewport()->mapTo(
                window.get(), QPoint(place.right() - 3, place.center().y()));
            EXPECT_EQ(screen.pixelColor(spot) == QColor(204, 255, 204), n == step.highlight)
                << "row " << n;
        }
        EXPECT_GT(inView, 5);
    }
}

TEST_F(FileListTest, StopReachesABatchOfSmallFiles) {
    // Files under one block give the writer no block to handle events after.
    constexpr int kRows = 10000;
    std::vector<FileEntry> entries;
    for (int n = 0; n < kRows; ++n) entries.push_back(row(n, "100", "B"));
    setRows(entries);
    bool clicked = false;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, window.get(), [&] {
        if (!clicked && fileSize(folder.file("r0")) == 100) {
            clicked = true;
            // FILLFORGE_GRAB_FOLDER keeps a picture of the window in the middle of the run.
            if (const char* grabFolder = std::getenv("FILLFORGE_GRAB_FOLDER"))
                window->grab().save(QString::fromLocal8Bit(grabFolder) + "/small_files_batch.png");
            click(kStopButton);
        }
    });
    timer.start(0);

    click(kCreateFilesButton);

    ASSERT_TRUE(clicked);
    int made = 0;
    while (made < kRows && fileSize(folder.file("r" + std::to_string(made))) == 100) ++made;
    EXPECT_LT(made, kRows);
    EXPECT_EQ(fileSize(folder.file("r" + std::to_string(made))), -1) << "the rest is not made";
    EXPECT_EQ(fileSize(folder.file("r" + std::to_string(kRows - 1))), -1);
    EXPECT_EQ(window->state().HighlightIndex, made - 1);
    EXPECT_EQ(statusNote(), "Stopped before Row " + std::to_string(made + 1) + " (" +
                                folder.file("r" + std::to_string(made)) +
                                "): its file was not begun");
    EXPECT_TRUE(idle());
}

TEST_F(FileListTest, ARenameStillOpenWhenTheWindowClosesIsSaved) {
    setRows({row(0), row(1)});
    QTreeWidgetItem* item = list()->topLevelItem(1);
    list()->setCurrentItem(item);
    list()->editItem(item, 0);
    auto* editor = qobject_cast<QLineEdit*>(list()->indexWidget(list()->currentIndex()));
    ASSERT_NE(editor, nullptr);
    editor->setText(path(7));

    window->close();  // as the close box does: nothing ends the edit first

    const core::LoadedList saved = core::loadListFile(window->state().IniPath);
    ASSERT_EQ(saved.rows.size(), 2u);
    EXPECT_EQ(saved.rows[1].path, path(7).toStdString());
}

TEST_F(FileListTest, PastedNamesAndRenamesArriveWithoutControlCharacters) {
    struct Case {
        const char* name;
        QString pasted;
        std::string kept;
    };
    const Case cases[] = {
        // Pasted whole, this would have put two keys of its own into the list file.
        {"an injected key", QStringLiteral("/t/x.bin\nItemAmount0=999\nItemSize0=G"),
         "/t/x.binItemAmount0=999ItemSize0=G"},
        {"a line copied from a terminal", QStringLiteral("/t/y.bin\r\n"), "/t/y.bin"},
        {"tabs, DEL and other controls", QStringLiteral("\t/t/z\x7f\x01\x1f.bin\x0b"), "/t/z.bin"},
        {"a NUL", QStringLiteral("/t/nu") + QChar(0) + QStringLiteral("l.bin"), "/t/nul.bin"},
    };
    auto* edit = control<QLineEdit>(kFileNameField);
    std::vector<FileEntry> expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        edit->clear();
        QGuiApplication::clipboard()->setText(c.pasted);
        QTest::keySequence(edit, QKeySequence::Paste);
        EXPECT_EQ(edit->text().toStdString(), c.kept);
        click(kAddToListButton);
        expected.push_back({c.kept, "1", "B", "ARH", true});

        // The same text pasted into an in-place rename of that row.
        QTreeWidgetItem* item = list()->topLevelItem(list()->topLevelItemCount() - 1);
        list()->editItem(item, 0);
        auto* editor = qobject_cast<QLineEdit*>(list()->itemWidget(item, 0));
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keySequence(editor, QKeySequence::Paste);
        editor->insert(QStringLiteral("\n2"));  // as a drop inserts it
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();  // the delegate commits the rename when it gets there
        expected.back().path = c.kept + "2";
        EXPECT_EQ(rows().back().path, expected.back().path);
    }
    window->close();
    const std::string saved = test_support::readFile(window->state().IniPath);
    EXPECT_EQ(core::parseList(saved).rows, expected) << saved;
    EXPECT_EQ(saved.find("\nItemAmount0=999"), std::string::npos) << saved;
}

TEST_F(FileListTest, TheListIsSavedOnCloseAndLoadedAtStart) {
    const std::vector<FileEntry> three = {row(0), {"/t/b", "3000000000", "B", "", false}, row(2)};
    setRows(three);
    window->close();
    openWindow(fixedDrive);
    EXPECT_EQ(rows(), three);

    // A list file that cannot be written: a warning names the file and the reason, the window
    // still closes, and the old list stays whole.
    setRows({});
    if (std::system(("chattr +i '" + folder.path() + "' 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "chattr +i is not possible here";
    window->close();
    std::system(("chattr -i '" + folder.path() + "'").c_str());
    EXPECT_FALSE(window->isVisible());
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].type, core::MessageType::Warning);
    EXPECT_NE(dialogs.shown[0].text.find(window->state().IniPath), std::string::npos)
        << dialogs.shown[0].text;
    EXPECT_NE(dialogs.shown[0].text.find("Operation not permitted"), std::string::npos);
    EXPECT_EQ(core::loadListFile(window->state().IniPath).rows, three);
}

// Rows as a list file holds them, through the window: a long path stays whole, a unit is read
// in either case and never guessed, an unchecked row whose file exists is named; every row is
// saved back as it was.
TEST_F(FileListTest, ListRowsKeepTheirTextsAndCreateFilesNamesTheRowsItCannotMake) {
    std::string deep = folder.path();
    while (deep.size() < 3000) deep += "/" + std::string(200, 'd');
    std::filesystem::create_directories(deep);
    const std::string longPath = deep + "/" + std::string(60, 'f') + ".txt";
    test_support::writeFile(folder.file("exists"), "old");
    const std::vector<FileEntry> listed = {{longPath, "5", "B", "", true},
                                           {path(1).toStdString(), "2", "k", "", true},
                                           {path(2).toStdString(), "0", "1 k", "", true},
                                           {folder.file("exists"), "1", "B", "", false}};
    const std::string listFile = folder.file("fillforge.ini");
    test_support::writeFile(listFile, core::formatList("", listed).value());
    openWindow(fixedDrive);
    ASSERT_EQ(rows(), listed);
    EXPECT_TRUE(dialogs.shown.empty());

    control<QCheckBox>(kOverWriteBox)->setChecked(false);
    click(kCreateFilesButton);

    EXPECT_EQ(fileSize(longPath), 5);
    EXPECT_EQ(fileSize(path(1).toStdString()), 2048);
    EXPECT_EQ(fileSize(path(2).toStdString()), -1);
    EXPECT_EQ(test_support::readFile(folder.file("exists")), "old");
    std::vector<std::string> texts;
    for (const auto& shown : dialogs.shown) texts.push_back(shown.text);
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "Row 3 (" + path(2).toStdString() +
                             "): the unit \"1 k\" is none this program knows: write B, K, M or G "
                             "(or KB, KiB, MB, MiB, GB, GiB)",
                         "File Allready Exist !!\n\rRow 4 (" + folder.file("exists") +
                             ") is unchecked: it is not made either way"}));
    window->close();
    EXPECT_EQ(core::loadListFile(listFile).rows, listed);
}

// A list of more rows than a list once loaded keeps every one through the window's Close; one
// holding a row it cannot load is left as it is, and a changed list goes beside it.
TEST_F(FileListTest, EveryRowOfALongListIsSavedBackAndOneLoadedInPartIsLeftAlone) {
    std::vector<FileEntry> many;
    for (int i = 0; i < 100001; ++i)
        many.push_back({"/t/" + std::to_string(i), "1", "B", "", true});
    const std::string listFile = folder.file("fillforge.ini");
    test_support::writeFile(listFile, core::formatList("", many).value());
    openWindow(fixedDrive);
    EXPECT_TRUE(dialogs.shown.empty());
    ASSERT_EQ(list()->topLevelItemCount(), 100001);
    window->close();
    EXPECT_EQ(core::loadListFile(listFile).rows, many);

    const std::string inPart = "[General]\nItemsAmount=2\n[Files]\nItemName0=/a\nItemName1=/" +
                               std::string(core::kLongestValue, 'b') + "\n";
    test_support::writeFile(listFile, inPart);
    dialogs.shown.clear();
    openWindow(fixedDrive);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_NE(dialogs.shown[0].text.find("row 2 holds a value of 32768 characters"),
              std::string::npos)
        << dialogs.shown[0].text;
    EXPECT_EQ(rows(), (std::vector<FileEntry>{{"/a", "", "", "", true}}));
    setRows({});
    window->close();
    EXPECT_EQ(test_support::readFile(listFile), inPart);
    EXPECT_EQ(core::loadListFile(folder.file("fillforge2.ini")).rows, std::vector<FileEntry>{});
}

TEST_F(FileListTest, AListThatCannotBeReadIsLeftAloneAndTheRowsAreSavedBesideIt) {
    const std::string list = folder.file("fillforge.ini");
    const std::string unknownForm("\0[\0G\0e\0n\0e\0r\0a\0l\0]", 18);
    test_support::writeFile(list, unknownForm);
    openWindow(fixedDrive);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].type, core::MessageType::Warning);
    EXPECT_EQ(dialogs.shown[0].text,
              "The file list holds nothing this program can read.\n\rIt is left as it is: this "
              "session's list will be saved to another file.\n\r" +
                  list);

    const std::vector<FileEntry> two = {row(0), row(1)};
    setRows(two);
    dialogs.shown.clear();
    window->close();
    EXPECT_FALSE(window->isVisible());
    const std::string savedTo = folder.file("fillforge2.ini");
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].type, core::MessageType::Information);
    EXPECT_EQ(dialogs.shown[0].text, "The file list was saved to \"" + savedTo + "\".\n\r\"" +
                                         list + "\" could not be read and was left as it is.");
    EXPECT_EQ(test_support::readFile(list), unknownForm);
    EXPECT_EQ(core::loadListFile(savedTo).rows, two);
}

TEST_F(FileListTest, AListLeftBesideAnInstalledProgramIsReadButTheUsersOwnIsSaved) {
    std::filesystem::create_directory(folder.file("bin"));
    const std::string beside = folder.file("bin/fillforge.ini");
    const std::string perUser = folder.file("config/fillforge.ini");
    const std::string adminText = "[General]\nItemsAmount=1\n[Files]\nItemName0=/admin\n";
    test_support::writeFile(beside, adminText);
    programPath = folder.file("bin/fillforge");
    test_support::UnwritableFolder installed(folder.file("bin"));
    if (!installed.locked()) GTEST_SKIP() << "the folder cannot be made unwritable here";

    openWindow(fixedDrive);
    EXPECT_EQ(window->state().IniPath, perUser);
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(rows()[0].path, "/admin");
    setRows({row(0)});
    window->close();
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.shown[0].text;
    EXPECT_EQ(test_support::readFile(beside), adminText);

    // From now on the user's own list is the one read.
    openWindow(fixedDrive);
    EXPECT_EQ(rows(), (std::vector<FileEntry>{row(0)}));
}

TEST_F(FileListTest, AProgramFolderNamedInLatin1KeepsTheListAndHelpBesideTheProgram) {
    // "café" in Latin-1: a name a QString cannot hold.
    const std::string programFolder = folder.file("caf\xE9");
    const std::string work = folder.file("work");
    std::filesystem::create_directories(programFolder);
    std::filesystem::create_directories(work);
    const std::string list = programFolder + "/fillforge.ini";
    ASSERT_FALSE(core::saveListFile(list, {row(0)}));
    programPath = programFolder + "/fillforge";
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(work);

    openWindow(fixedDrive);
    EXPECT_EQ(window->state().IniPath, list);
    EXPECT_EQ(rows(), (std::vector<FileEntry>{row(0)}));
    click(kHelpButton);
    setRows({row(0), row(1)});
    window->close();
    std::filesystem::current_path(previous);

    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.shown[0].text;
    EXPECT_EQ(core::loadListFile(list).rows, (std::vector<FileEntry>{row(0), row(1)}));
    EXPECT_TRUE(std::filesystem::is_empty(work)) << "nothing is written to the current folder";
    EXPECT_EQ(std::set<std::string>({"caf\xE9", "work"}), [&] {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            names.insert(entry.path().filename().string());
        names.erase("config");
        return names;
    }());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(
        opened[0].toEncoded().toStdString(),
        "file://" +
            QUrl::toPercentEncoding(QByteArray::fromStdString(programFolder), "/").toStdString() +
            "/manual.html");
}

TEST_F(FileListTest, ASaveThatFailedDuringARunIsTriedAgainAtTheFinalClose) {
    // The runs' 16 MiB files go on a tmpfs of their own where one can be made, not on the
    // machine's disk.
    const test_support::ScratchVolume room = test_support::ScratchVolume::tmpfs(40 << 20);
    const std::string out = test_support::fileOnVolumeOr(room, folder.path(), "out");
    if (out.empty()) {
        GTEST_SKIP() << test_support::largeFileSkipReason(room);
    }
    std::filesystem::create_directory(out);
    const std::string list = folder.file("fillforge.ini");
    const std::vector<FileEntry> old = {row(2)};
    const std::vector<FileEntry> two = {row(0), row(1)};
    for (const bool stillUnwritable : {false, true}) {
        SCOPED_TRACE(stillUnwritable ? "the second save fails too" : "the second save succeeds");
        ASSERT_FALSE(core::saveListFile(list, old));
        openWindow(fixedDrive);
        setRows(two);
        dialogs.shown.clear();
        typeTarget(out + (stillUnwritable ? "/second.bin" : "/first.bin"));
        typeSize(QStringLiteral("16"));
        control<QRadioButton>(kMbUnit)->click();
        // The list's folder is unwritable from before the run (whose save of the changed list
        // fails quietly, left for the close to tell) until Close is clicked in the run and, in
        // the second case, still when the run has ended and the window closes.
        std::optional<test_support::UnwritableFolder> lock;
        lock.emplace(folder.path());
        const bool wasLocked = lock->locked();
        duringRun([&] {
            click(kCloseButton);
            if (!stillUnwritable) lock->unlock();
        });
        click(kCreateFileButton);
        lock.reset();

        ASSERT_TRUE(ranInside);
        if (!wasLocked) GTEST_SKIP() << "the folder cannot be made unwritable here";
        EXPECT_FALSE(window->isVisible());
        // Each failed save is reported the same way (the run's own messages are not counted).
        int notSaved = 0;
        for (const test_support::RecordingDialogs::Shown& shown : dialogs.shown) {
            if (shown.text.rfind("The file list was not saved.\n\r", 0) != 0) continue;
            ++notSaved;
            EXPECT_EQ(shown.type, core::MessageType::Warning);
            EXPECT_NE(shown.text.find(list), std::string::npos) << shown.text;
        }
        EXPECT_EQ(notSaved, stillUnwritable ? 2 : 1);
        EXPECT_EQ(core::loadListFile(list).rows, stillUnwritable ? old : two);
    }
}

}  // namespace
}  // namespace ui_test
