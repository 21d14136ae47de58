// The Disk Info dialog Form2: its form, the figures its memo shows, "Ok" and "Create File" filling
// a drive exactly through the main window, Cancel and the close box, and the drive list following
// volumes as they are mounted and unmounted.
#include "diskinfo/dialog/disk_info_dialog.h"

#include <sys/statvfs.h>

#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QDir>
#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <cstdio>
#include <iostream>
#include <optional>

#include "diskinfo/dialog/drive_list_box.h"
#include "diskinfo/dialog/figures_memo.h"
#include "platform/file_attributes.h"
#include "platform/file_system.h"
#include "tests/support/scratch_volume.h"
#include "tests/support/volumes_with_extra_drives.h"
#include "tests/ui/control_names.h"
#include "tests/ui/window_fixture.h"
#include "window_common/accessible_names.h"

namespace ui_test {
namespace {

using test_support::fileSize;
using test_support::ScratchVolume;

constexpr std::uint64_t kMiB = 1048576;

using test_support::VolumesWithExtraDrives;

struct statvfs statvfsOf(const std::string& path) {
    struct statvfs vfs {};
    EXPECT_EQ(statvfs(path.c_str(), &vfs), 0) << path;
    return vfs;
}

std::string upperHex8(std::uint32_t value) {
    char text[9];
    std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(value));
    return text;
}

// The first 32 bits of an ext4 image's UUID, as blkid reads them from the image file.
std::string serialOfImage(const std::string& image) {
    std::string uuid;
    if (FILE* pipe = popen(("blkid -o value -s UUID '" + image + "'").c_str(), "r")) {
        char line[128] = {};
        if (std::fgets(line, sizeof line, pipe)) {
            uuid = line;
        }
        pclose(pipe);
    }
    std::string hex;
    for (const char c : uuid.substr(0, 8)) {
        hex += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return hex;
}

// The main window over one drive probe, and Form2 made after it over the same probe, as the
// program builds them. The dialog's volumes are the system's plus
// the drives a test adds before it first asks for the dialog.
class DiskInfoTest : public WindowTest {
protected:
    DiskInfoTest() : m_probe(volumes) {}

    void SetUp() override { openWindow(m_probe); }
    void TearDown() override {
        window.reset();
        m_dialog.reset();
    }

    diskinfo::TForm2& dialog() {
        if (!m_dialog) {
            m_dialog = std::make_unique<diskinfo::TForm2>(m_probe, volumes);
            window->setDiskInfoDialog(m_dialog.get());
        }
        return *m_dialog;
    }

    template <typename T>
    T* dialogControl(const char* name) {
        T* found = dialog().findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Drops the dialog; the next call of dialog() makes a new one.
    void closeDialog() {
        window->setDiskInfoDialog(nullptr);
        m_dialog.reset();
    }

    diskinfo::DriveListBox* driveList() {
        return dialogControl<diskinfo::DriveListBox>(kDriveList);
    }

    QStringList memoLines() {
        return dialogControl<diskinfo::FiguresMemo>(kDiskFiguresMemo)
            ->shownText()
            .split(QLatin1Char('\n'));
    }

    // Clicks drive's row in the list, as a user picks a drive.
    void chooseDrive(const std::string& drive) {
        diskinfo::DriveListBox* list = driveList();
        QListWidgetItem* row = list->rowOf(drive);
        ASSERT_NE(row, nullptr) << drive << " is not listed";
        list->scrollToItem(row);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(row).center());
        ASSERT_EQ(list->drive(), drive);
    }

    // The dialog active, with the keyboard on its drive list.
    void focusTheDriveList() {
        dialog().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog()));
        driveList()->setFocus(Qt::TabFocusReason);
    }

    // Tabs from the drive list to the tabs-th control after it, then presses key there.
    void pressFromTheList(int tabs, Qt::Key key) {
        focusTheDriveList();
        for (int tab = 0; tab < tabs; ++tab)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), key);
    }

    void clickInDialog(const char* name) {
        QTest::mouseClick(dialogControl<QPushButton>(name), Qt::LeftButton);
    }

    // Clicks "Disk Free Size" and runs action inside the dialog's modal loop. False when action
    // left the dialog open (it is then closed, so the test goes on).
    bool runDialog(const std::function<void()>& action) {
        bool leftOpen = false;
        QTimer::singleShot(0, &dialog(), [&] {
            EXPECT_TRUE(dialog().isVisible());
            action();
            if (dialog().isVisible()) {
                leftOpen = true;
                dialog().done(QDialog::Rejected);
            }
        });
        control<QAbstractButton>(kDiskFreeSizeButton)->click();  // returns when the dialog ends
        return !leftOpen;
    }

    qint64 sizeField() { return control<gui::Int64SpinBox>(kFileSizeField)->value(); }

    // The probe both windows share.
    diskinfo::DiskProbe& probe() { return m_probe; }

    VolumesWithExtraDrives volumes;  // before the probe, which asks it

private:
    diskinfo::DiskProbe m_probe;
    std::unique_ptr<diskinfo::TForm2> m_dialog;
};

TEST_F(DiskInfoTest, FormHasItsPlacesCaptionsAndSettings) {
    diskinfo::TForm2& form = dialog();
    EXPECT_EQ(form.objectName(), QStringLiteral("Form2"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Disk Info"));
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.minimumSize(), QSize(223, 315));
    EXPECT_EQ(form.maximumSize(), QSize(223, 315));

    const struct {
        const char* name;
        QRect geometry;
    } places[] = {
        {kDiskFiguresMemo, {4, 0, 216, 155}},
        {kDriveList, {4, 157, 217, 127}},
        {kDiskInfoOk, {24, 288, 65, 25}},
        {kDiskInfoCancel, {144, 288, 65, 25}},
    };
    for (const auto& place : places) {
        EXPECT_EQ(dialogControl<QWidget>(place.name)->geometry(), place.geometry) << place.name;
    }

    auto* memo = dialogControl<QPlainTextEdit>(kDiskFiguresMemo);
    EXPECT_TRUE(memo->isReadOnly());
    memo->ensurePolished();
    EXPECT_EQ(memo->font().family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(memo->font().pixelSize(), 13);
    EXPECT_TRUE(memo->font().bold());

    // Both are tab stops that Enter or Space presses; Enter elsewhere in the dialog is Ok.
    const std::pair<const char*, const char*> buttons[] = {{kDiskInfoOk, "Ok"},
                                                           {kDiskInfoCancel, "Cancel"}};
    for (const auto& [name, caption] : buttons) {
        auto* button = dialogControl<QPushButton>(name);
        EXPECT_EQ(window_common::withoutMnemonic(button->text()), QString::fromLatin1(caption));
        EXPECT_EQ(button->isDefault(), name == kDiskInfoOk) << name;
        EXPECT_TRUE(button->autoDefault()) << name;
        EXPECT_EQ(button->focusPolicy(), Qt::StrongFocus) << name;
    }

    diskinfo::DriveListBox* list = driveList();
    ASSERT_GT(list->count(), 0);
    for (int row = 0; row < list->count(); ++row) {
        EXPECT_EQ(list->visualItemRect(list->item(row)).height(), 37) << row;
        EXPECT_FALSE(list->item(row)->icon().isNull()) << row;
    }
}

TEST(DriveListBox, EveryKindHasAnIconOfItsOwn) {
    using platform::DriveKind;
    const DriveKind kinds[] = {DriveKind::Unknown, DriveKind::Removable, DriveKind::Fixed,
                               DriveKind::Remote, DriveKind::RamDisk};
    diskinfo::DriveListBox list;  // the first list makes the icons available
    std::vector<QImage> pictures;
    for (const DriveKind kind : kinds) {
        const QImage picture = diskinfo::DriveListBox::iconOf(kind).pixmap(16, 16).toImage();
        EXPECT_FALSE(picture.isNull()) << static_cast<int>(kind);
        for (const QImage& other : pictures) {
            EXPECT_NE(picture, other) << static_cast<int>(kind);
        }
        pictures.push_back(picture);
    }
}

TEST_F(DiskInfoTest, MemoShowsTheEightLinesOfAChosenVolume) {
    const auto line = [](const std::string& text) { return QString::fromStdString(text); };
    const struct {
        const char* name;
        std::function<ScratchVolume()> make;
        std::function<QStringList(const std::string& drive)> lines;
    } cases[] = {
        {"tmpfs of 4 MiB", [] { return ScratchVolume::tmpfs(4 * kMiB); },
         [&](const std::string& drive) {
             // No label and no volume id: the serial is the file system's id.
             const std::string serial =
                 upperHex8(static_cast<std::uint32_t>(statvfsOf(drive).f_fsid));
             return QStringList{line("Drive         " + drive),
                                "Volum Name    ",
                                line("Serail Number " + serial),
                                "",
                                "Free Space    4 MB",
                                "Total Disk Space 4 MB",
                                "",
                                "Free Byte Space 4194304"};
         }},
        {"labelled ext4 image of 32 MiB",
         [] { return ScratchVolume::ext4Image(32 * kMiB, "FFDISK"); },
         [&](const std::string& drive) {
             // The image lies beside the mount point. ext4 keeps blocks for root, which are not
             // free to fill, so free space is what this user may still write.
             const std::string serial =
                 serialOfImage(drive.substr(0, drive.rfind('/')) + "/volume.img");
             EXPECT_EQ(serial.size(), 8u);
             const struct statvfs vfs = statvfsOf(drive);
             EXPECT_LT(vfs.f_bavail, vfs.f_bfree);
             const std::uint64_t freeBytes = vfs.f_bavail * vfs.f_frsize;
             const std::uint64_t totalBytes = vfs.f_blocks * vfs.f_frsize;
             // A file as large as the free space needs one block of it for its extent tree.
             const std::uint64_t fileBytes = (vfs.f_bavail - 1) * vfs.f_frsize;
             return QStringList{
                 line("Drive         " + drive),
                 "Volum Name    FFDISK",
                 line("Serail Number " + serial),
                 "",
                 line("Free Space    " + std::to_string(freeBytes / kMiB) + " MB"),
                 line("Total Disk Space " + std::to_string(totalBytes / kMiB) + " MB"),
                 "",
                 line("Free Byte Space " + std::to_string(fileBytes))};
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchVolume volume = c.make();
        if (!volume.ready()) {
            GTEST_SKIP() << volume.skipReason();
        }
        closeDialog();  // a dialog made now lists the new volume from the start
        chooseDrive(volume.mountPoint());
        EXPECT_EQ(memoLines(), c.lines(volume.mountPoint()));
    }
}

TEST_F(DiskInfoTest, EveryLineOfTheMemoIsReadWithoutScrollingOnALargeVolumeWithALongPath) {
    // The mount point's name that makes its path 60 characters long.
    const std::string longName(60 - 29, 'm');
    const struct {
        const char* name;
        std::uint64_t size;
        std::string mountName;
        bool shortened;  // the drive's path must give way in its middle
    } cases[] = {
        {"tmpfs of 2 TiB", 2 * kMiB * kMiB, "mnt", false},
        {"a 60-character mount path", 4 * kMiB, longName, false},
        {"both", 2 * kMiB * kMiB, longName, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchVolume volume = ScratchVolume::tmpfs(c.size, c.mountName);
        if (!volume.ready()) {
            GTEST_SKIP() << volume.skipReason();
        }
        closeDialog();
        EXPECT_TRUE(runDialog([&] {
            chooseDrive(volume.mountPoint());
            auto* memo = dialogControl<QPlainTextEdit>(kDiskFiguresMemo);
            const QString drive = QString::fromStdString(volume.mountPoint());
            const QStringList lines = memoLines();
            ASSERT_EQ(lines.size(), 8);
            EXPECT_EQ(lines[7],
                      QStringLiteral("Free Byte Space ") + QString::number(probe().FreeBytes()));
            if (c.shortened) {
                EXPECT_NE(lines[0], QStringLiteral("Drive         ") + drive);
            }
            if (lines[0] != QStringLiteral("Drive         ") + drive) {
                // Its start and its end stay; the whole path is the memo's hint.
                EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Drive         /tmp/fillforge-")))
                    << lines[0].toStdString();
                EXPECT_TRUE(lines[0].contains(QChar(0x2026))) << lines[0].toStdString();
                EXPECT_TRUE(lines[0].endsWith(QStringLiteral("mmm"))) << lines[0].toStdString();
                EXPECT_EQ(memo->toolTip(), drive);
            } else {
                EXPECT_EQ(lines[0], QStringLiteral("Drive         ") + drive);
                EXPECT_TRUE(memo->toolTip().isEmpty());
            }

            QCoreApplication::processEvents();  // the memo lays its text out
            memo->moveCursor(QTextCursor::Start);
            EXPECT_EQ(memo->verticalScrollBar()->maximum(), 0);
            EXPECT_EQ(memo->horizontalScrollBar()->maximum(), 0);
            const int width = memo->viewport()->width();
            const int widest = QFontMetrics(memo->font()).maxWidth();
            for (QTextBlock block = memo->document()->begin(); block.isValid();
                 block = block.next()) {
                // Every character is in view as the memo opens, without scrolling.
                for (const int position :
                     {block.position(), block.position() + block.length() - 1}) {
                    QTextCursor cursor(memo->document());
                    cursor.setPosition(position);
                    EXPECT_TRUE(memo->viewport()->rect().contains(memo->cursorRect(cursor)))
                        << block.text().toStdString() << " at " << position;
                }
                // The drive's path, wrapped, runs to the memo's edge: no gap after a "/".
                const QTextLayout* layout = block.layout();
                for (int row = 0; block.blockNumber() == 0 && row + 1 < layout->lineCount();
                     ++row) {
                    EXPECT_GT(layout->lineAt(row).naturalTextWidth(), width - 2 * widest - 8)
                        << block.text().toStdString() << " row " << row;
                }
            }
            // FILLFORGE_GRAB_FOLDER keeps a picture of the memo as it opens.
            if (const char* grabFolder = std::getenv("FILLFORGE_GRAB_FOLDER")) {
                dialog().grab().save(QStringLiteral("%1/disk_info_%2.png")
                                         .arg(QString::fromLocal8Bit(grabFolder))
                                         .arg(&c - cases));
            }
            clickInDialog(kDiskInfoCancel);
        }));
    }
}

TEST_F(DiskInfoTest, OkThenCreateFileFillsTheChosenDriveExactly) {
    ScratchVolume volume = ScratchVolume::tmpfs(kMiB);
    if (!volume.ready()) {
        GTEST_SKIP() << volume.skipReason();
    }
    const std::string drive = volume.mountPoint();
    test_support::writeFile(drive + "/taken.bin", std::string(10000, 'x'));  // 3 pages taken
    const struct statvfs before = statvfsOf(drive);
    const auto freeBytes = static_cast<std::int64_t>(before.f_bavail * before.f_frsize);
    ASSERT_EQ(freeBytes, static_cast<std::int64_t>(kMiB - 3 * 4096));
    typeSize(QStringLiteral("3"));
    control<QRadioButton>(kMbUnit)->click();  // "Mb"

    EXPECT_TRUE(runDialog([&] {
        chooseDrive(drive);
        clickInDialog(kDiskInfoOk);
    }));

    EXPECT_EQ(dialog().result(), QDialog::Accepted);
    EXPECT_EQ(window->state().RequestedAmount, freeBytes);
    EXPECT_EQ(sizeField(), freeBytes);
    EXPECT_TRUE(control<QRadioButton>(kBytesUnit)->isChecked());  // "B"

    const std::string path = drive + "/fill.bin";
    typeTarget(path);
    click(kCreateFileButton);

    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(fileSize(path), freeBytes);
    EXPECT_EQ(statvfsOf(drive).f_bavail, 0u);
    EXPECT_TRUE(idle());
}

TEST_F(DiskInfoTest, TheDialogOpensOnTheDriveOfFileName) {
    ScratchVolume volume = ScratchVolume::tmpfs(kMiB);
    if (!volume.ready()) {
        GTEST_SKIP() << volume.skipReason();
    }
    const std::string drive = volume.mountPoint();
    ASSERT_NE(driveList()->rowOf(drive), nullptr);
    const std::string before = driveList()->drive();
    ASSERT_NE(before, drive);

    // Without a File Name the dialog opens on the drive it showed before.
    EXPECT_TRUE(runDialog([&] {
        EXPECT_EQ(driveList()->drive(), before);
        clickInDialog(kDiskInfoCancel);
    }));
    typeTarget(drive + "/sub/fill.bin");
    EXPECT_TRUE(runDialog([&] {
        EXPECT_EQ(driveList()->drive(), drive);
        EXPECT_EQ(memoLines().value(0), QString::fromStdString("Drive         " + drive));
        clickInDialog(kDiskInfoOk);
    }));
    // Ok at once gives the free bytes of that drive, not of the one shown before.
    EXPECT_EQ(window->state().RequestedAmount,
              static_cast<std::int64_t>(statvfsOf(drive).f_bavail * statvfsOf(drive).f_frsize));
}

TEST_F(DiskInfoTest, OkThenCreateFileFillsDrivesWhoseTagNeedsRoomWithTheAttributesOn) {
    // ext4 with 128-byte inodes keeps the tag in a block of its own, and xfs needs free blocks
    // to set it: the file of Ok's figure still ends with the boxes' attributes on and no room
    // for one more byte. No blocks are kept for root (-m 0), who runs this.
    const struct {
        const char* name;
        std::uint64_t size;
        std::vector<std::string> mkfs;
    } cases[] = {
        {"ext4, 128-byte inodes", 32 * kMiB, {"mkfs.ext4", "-q", "-F", "-m", "0", "-I", "128"}},
        {"xfs, 1 KiB blocks", 300 * kMiB, {"mkfs.xfs", "-q", "-f", "-b", "size=1024"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchVolume volume = ScratchVolume::image(c.size, c.mkfs);
        if (!volume.ready()) GTEST_SKIP() << volume.skipReason();
        const std::string drive = volume.mountPoint();
        EXPECT_TRUE(runDialog([&] {
            chooseDrive(drive);
            clickInDialog(kDiskInfoOk);
        }));
        const std::int64_t figure = window->state().RequestedAmount;
        const std::string path = drive + "/fill.bin";
        typeTarget(path);
        control<QCheckBox>(kArchiveBox)->setChecked(true);
        control<QCheckBox>(kReadOnlyBox)->setChecked(false);
        control<QCheckBox>(kHiddenBox)->setChecked(true);
        control<QCheckBox>(kSystemBox)->setChecked(false);
        dialogs.shown.clear();

        click(kCreateFileButton);

        EXPECT_TRUE(dialogs.shown.empty()) << dialogs.shown.front().text;
        EXPECT_GT(fileSize(path), figure - 8 * 1024);
        EXPECT_LE(fileSize(path), figure);
        const platform::Result<std::uint32_t> kept = platform::systemFileSystem().attributes(path);
        EXPECT_EQ(kept.ok() ? kept.value() : 0u,
                  platform::kAttributeArchive | platform::kAttributeHidden);
        std::FILE* more = std::fopen(path.c_str(), "ab");
        ASSERT_NE(more, nullptr);
        const bool tookOneMore = std::fputc('A', more) != EOF && std::fflush(more) == 0;
        std::fclose(more);
        EXPECT_FALSE(tookOneMore);
        std::cout << "[          ] " << c.name << ": figure " << figure << ", fitted "
                  << fileSize(path) << ", left "
                  << statvfsOf(drive).f_bavail * statvfsOf(drive).f_frsize << " free\n";
        EXPECT_TRUE(idle());
    }
}

TEST_F(DiskInfoTest, EachShowingProbesTheCurrentDriveAndOkGivesItsFreeBytes) {
    // The figures are another drive's when the dialog opens: a folder listed as a drive of its
    // own, probed last.
    volumes.extra.push_back({folder.path(), "scratch folder", platform::DriveKind::Fixed});
    const std::string current = driveList()->drive();
    ASSERT_FALSE(current.empty());
    ASSERT_NE(current, folder.path());
    const std::string currentFolderDrive = volumes.driveOf(QDir::currentPath().toStdString());
    if (driveList()->rowOf(currentFolderDrive) != nullptr) {
        EXPECT_EQ(current, currentFolderDrive);
    } else {
        EXPECT_EQ(current, driveList()->item(0)->data(Qt::UserRole).toString().toStdString());
    }
    // An earlier showing: the user picked the folder and then the current drive again, which
    // leaves its row selected, and cancelled. Since then the folder was probed last.
    EXPECT_TRUE(runDialog([&] {
        chooseDrive(folder.path());
        chooseDrive(current);
        EXPECT_FALSE(driveList()->selectedItems().isEmpty());
        clickInDialog(kDiskInfoCancel);
    }));
    probe().SetDrive(folder.path());
    ASSERT_EQ(probe().figures().rootPath, folder.path());
    typeSize(QStringLiteral("5"));
    control<QRadioButton>(kKbUnit)->click();  // "Kb"

    std::int64_t shownFreeBytes = -1;
    EXPECT_TRUE(runDialog([&] {
        // Shown: the current drive probed again, its row current but not selected.
        EXPECT_EQ(probe().figures().rootPath, current);
        EXPECT_EQ(memoLines().value(0), QString::fromStdString("Drive         " + current));
        EXPECT_EQ(memoLines().value(7),
                  QString::fromStdString("Free Byte Space " + probe().figures().FreeBytesText));
        EXPECT_EQ(driveList()->drive(), current);
        EXPECT_TRUE(driveList()->selectedItems().isEmpty());
        shownFreeBytes = probe().FreeBytes();
        clickInDialog(kDiskInfoOk);
    }));

    EXPECT_GT(shownFreeBytes, 0);
    EXPECT_EQ(window->state().RequestedAmount, shownFreeBytes);
    EXPECT_EQ(sizeField(), shownFreeBytes);
    EXPECT_TRUE(control<QRadioButton>(kBytesUnit)->isChecked());
}

TEST_F(DiskInfoTest, AnInaccessibleDriveShowsItsNameOverTheFiguresShownBefore) {
    // A card reader with no card: listed, but its root cannot be entered.
    const std::string reader = "/fillforge-card-reader";
    volumes.extra.push_back({reader, "card reader", platform::DriveKind::Removable});
    ASSERT_FALSE(volumes.canEnter(reader));

    std::int64_t freeBefore = 0;
    EXPECT_TRUE(runDialog([&] {
        const QStringList before = memoLines();
        freeBefore = probe().FreeBytes();
        chooseDrive(reader);

        const QStringList after = memoLines();
        ASSERT_EQ(after.size(), 8);
        EXPECT_EQ(after[0], QString::fromStdString("Drive         " + reader));
        EXPECT_EQ(after.mid(1), before.mid(1));
        EXPECT_EQ(probe().FreeBytes(), freeBefore);
        // "Ok" now hands over the free bytes of the drive probed last.
        clickInDialog(kDiskInfoOk);
    }));
    EXPECT_EQ(window->state().RequestedAmount, freeBefore);
    EXPECT_EQ(sizeField(), window->state().RequestedAmount);
}

TEST_F(DiskInfoTest, CancelAndTheCloseBoxChangeNothingOnTheMainWindow) {
    volumes.extra.push_back({folder.path(), "scratch folder", platform::DriveKind::Fixed});
    const struct {
        const char* name;
        std::function<void()> close;
    } cases[] = {
        {"Cancel", [&] { clickInDialog(kDiskInfoCancel); }},
        {"close box", [&] { dialog().close(); }},
        {"Escape", [&] { QTest::keyClick(driveList(), Qt::Key_Escape); }},
        {"Tab to Cancel, Space", [&] { pressFromTheList(2, Qt::Key_Space); }},
        {"Tab to Cancel, Enter", [&] { pressFromTheList(2, Qt::Key_Return); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        typeSize(QStringLiteral("777"));
        control<QRadioButton>(kKbUnit)->click();  // "Kb"

        EXPECT_TRUE(runDialog([&] {
            chooseDrive(folder.path());
            c.close();
        }));

        EXPECT_EQ(dialog().result(), QDialog::Rejected);
        EXPECT_EQ(window->state().RequestedAmount, 777);
        EXPECT_EQ(sizeField(), 777);
        EXPECT_TRUE(control<QRadioButton>(kKbUnit)->isChecked());
        EXPECT_FALSE(control<QRadioButton>(kBytesUnit)->isChecked());
    }
}

TEST_F(DiskInfoTest, OkIsReachedAndPressedFromTheKeyboard) {
    volumes.extra.push_back({folder.path(), "scratch folder", platform::DriveKind::Fixed});
    const struct {
        const char* name;
        std::function<void()> press;
    } cases[] = {
        {"Tab to Ok, Space", [&] { pressFromTheList(1, Qt::Key_Space); }},
        {"Tab to Ok, Enter", [&] { pressFromTheList(1, Qt::Key_Return); }},
        {"Enter in the drive list", [&] { QTest::keyClick(driveList(), Qt::Key_Enter); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        typeSize(QStringLiteral("777"));
        control<QRadioButton>(kKbUnit)->click();
        std::int64_t shownFreeBytes = -1;
        EXPECT_TRUE(runDialog([&] {
            chooseDrive(folder.path());
            shownFreeBytes = probe().FreeBytes();
            c.press();
        }));
        EXPECT_EQ(dialog().result(), QDialog::Accepted);
        EXPECT_EQ(window->state().RequestedAmount, shownFreeBytes);
        EXPECT_EQ(sizeField(), shownFreeBytes);
        EXPECT_TRUE(control<QRadioButton>(kBytesUnit)->isChecked());
    }
}

// The colour of a widget's pixel at (x, the middle of its height) as it is drawn now.
QColor pixelAt(QWidget* widget, int x) {
    return widget->grab().toImage().pixelColor(x, widget->height() / 2);
}

TEST_F(DiskInfoTest, TheButtonTheKeyboardIsOnShowsAFocusFrame) {
    const QColor focusBlue(0x31, 0x6a, 0xc5);
    EXPECT_TRUE(runDialog([&] {
        auto* ok = dialogControl<QPushButton>(kDiskInfoOk);
        auto* cancel = dialogControl<QPushButton>(kDiskInfoCancel);
        focusTheDriveList();
        QTest::keyClick(driveList(), Qt::Key_Tab);
        ASSERT_TRUE(ok->hasFocus());
        // The frame's second, inner line is drawn only on the focused button.
        EXPECT_EQ(pixelAt(ok, 1), focusBlue);
        EXPECT_NE(pixelAt(cancel, 1), focusBlue);
        if (const char* grabFolder = std::getenv("FILLFORGE_GRAB_FOLDER"))
            dialog().grab().save(QString::fromLocal8Bit(grabFolder) +
                                 QStringLiteral("/disk_info_focus_ok.png"));
        QTest::keyClick(ok, Qt::Key_Tab);
        ASSERT_TRUE(cancel->hasFocus());
        EXPECT_NE(pixelAt(ok, 1), focusBlue);
        EXPECT_EQ(pixelAt(cancel, 1), focusBlue);
        QTest::keyClick(cancel, Qt::Key_Escape);
    }));
    EXPECT_EQ(dialog().result(), QDialog::Rejected);
}

TEST_F(DiskInfoTest, DriveListFollowsVolumesAsTheyAreMountedAndUnmounted) {
    diskinfo::DriveListBox* list = driveList();
    const std::string currentAtLoad = list->drive();
    std::optional<ScratchVolume> volume;
    volume.emplace(ScratchVolume::tmpfs(kMiB));
    if (!volume->ready()) {
        GTEST_SKIP() << volume->skipReason();
    }
    const std::string drive = volume->mountPoint();

    // The mount table's watch wakes the list; nothing is asked of it in between.
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->rowOf(drive) != nullptr; }, 5000))
        << drive << " was not listed";
    EXPECT_EQ(list->drive(), currentAtLoad);  // a new volume leaves the current drive alone
    chooseDrive(drive);
    EXPECT_EQ(memoLines().value(0), QString::fromStdString("Drive         " + drive));
    EXPECT_EQ(probe().figures().rootPath, drive);

    // The current drive goes away: the list falls back to the drive it had at load and the
    // memo and figures follow it.
    volume.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->rowOf(drive) == nullptr; }, 5000))
        << drive << " is still listed";
    EXPECT_EQ(list->drive(), currentAtLoad);
    EXPECT_EQ(memoLines().value(0), QString::fromStdString("Drive         " + currentAtLoad));
    EXPECT_EQ(probe().figures().rootPath, currentAtLoad);
}

}  // namespace
}  // namespace ui_test
