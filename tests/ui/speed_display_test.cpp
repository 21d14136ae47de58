// The speed and time left in the progress bar's text while a run lasts.
#include <QAction>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "tests/support/recording_file_system.h"
#include "tests/ui/control_names.h"
#include "tests/ui/window_fixture.h"
#include "ui/list_view_rows.h"

namespace ui_test {
namespace {

// The real file layer, a millisecond slower per KiB written: a run of a few MiB lasts seconds,
// however fast the disk is.
class SlowFileSystem : public test_support::RecordingFileSystem {
public:
    platform::MaybeError writeBytes(platform::FileHandle handle, const char* data, std::size_t size,
                                    const std::string& path) override {
        std::this_thread::sleep_for(std::chrono::milliseconds((size + 1023) / 1024));
        return RecordingFileSystem::writeBytes(handle, data, size, path);
    }
};

// A window over a file layer a millisecond slower per KiB written.
class SpeedDisplayTest : public WindowTest {
protected:
    void SetUp() override {
        files = &slow;
        openWindow(fixedDrive);
    }
    // The run's figures on the bar.
    QLabel* note() { return control<QLabel>("ProgressBar1Text"); }

    SlowFileSystem slow;
};

TEST_F(SpeedDisplayTest, ALongBatchShowsItsSpeedAndTimeLeftInTheBarAndClearsThemAfter) {
    window->rows().setRows({{folder.file("one.bin"), "800", "K", "A", true},
                            {folder.file("two.bin"), "800", "K", "A", true}});
    auto* bar = control<QProgressBar>(kProgressBar);
    const QRect barPlace = bar->geometry();

    QStringList texts;
    bool barStayed = true;
    QTimer watch;
    watch.setInterval(100);
    QObject::connect(&watch, &QTimer::timeout, window.get(), [&] {
        barStayed = barStayed && bar->geometry() == barPlace && bar->isVisible();
        if (!note()->isVisible()) return;
        if (texts.isEmpty() && std::getenv("FILLFORGE_GRAB_SPEED"))
            window->grab().save(QString::fromLocal8Bit(std::getenv("FILLFORGE_GRAB_SPEED")));
        texts << note()->text();
    });
    watch.start();

    click(kCreateFilesButton);
    watch.stop();

    ASSERT_FALSE(texts.isEmpty()) << "no speed shown during a run of over 1.6 s";
    for (const QString& text : texts)
        EXPECT_TRUE(text.contains(
            QRegularExpression(QStringLiteral("^\\d+%   \\d+\\.\\d MiB/s, \\d+:\\d\\d left$"))))
            << text.toStdString();
    EXPECT_TRUE(barStayed);
    EXPECT_FALSE(note()->isVisible());
    EXPECT_EQ(test_support::fileSize(folder.file("two.bin")), 800 * 1024);
    EXPECT_TRUE(idle());
}

}  // namespace
}  // namespace ui_test

namespace ui_test {
namespace {

// Rows deleted during the run no longer count in its share done, and the time a confirmation box
// is open is no writing time: the run's clock stands still meanwhile.
TEST_F(SpeedDisplayTest, RowsDeletedDuringARunLeaveTheFiguresAndTheBoxTimeIsNotCounted) {
    window->rows().setRows({{folder.file("one.bin"), "600", "K", "A", true},
                            {folder.file("two.bin"), "600", "K", "A", true},
                            {folder.file("three.bin"), "600", "K", "A", true},
                            {folder.file("four.bin"), "600", "K", "A", true}});
    dialogs.answer = core::MessageAnswer::Yes;
    bool pausedWhileOpen = false;
    dialogs.whileOpen = [&] { pausedWhileOpen = window->progress().speed().paused(); };
    // Once the first file is under way: rows 3 and 4 are deleted from the list's menu.
    QTimer::singleShot(300, window.get(), [&] {
        auto* list = control<QTreeWidget>(kFileList);
        list->clearSelection();
        list->topLevelItem(2)->setSelected(true);
        list->topLevelItem(3)->setSelected(true);
        window->findChild<QAction*>(QStringLiteral("DeleteFile1"))->trigger();
    });
    int highest = 0;
    QTimer watch;
    watch.setInterval(50);
    QObject::connect(&watch, &QTimer::timeout, window.get(), [&] {
        if (!note()->isVisible()) return;
        highest = std::max(highest, note()->text().section(QLatin1Char('%'), 0, 0).toInt());
        if (const char* grab = std::getenv("FILLFORGE_GRAB_SPEED"))
            window->grab().save(QString::fromLocal8Bit(grab));
    });
    watch.start();

    click(kCreateFilesButton);
    watch.stop();

    ASSERT_EQ(dialogs.shown.size(), 1u);  // the confirmation
    EXPECT_TRUE(pausedWhileOpen);
    EXPECT_FALSE(window->progress().speed().paused());
    EXPECT_EQ(test_support::fileSize(folder.file("three.bin")), -1);
    // With the deleted rows still counted the share could not pass 50%.
    EXPECT_GT(highest, 60);
    EXPECT_TRUE(idle());
}

}  // namespace
}  // namespace ui_test
