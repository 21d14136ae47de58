// The speed and time left in the progress bar's text while a run lasts.
#include <QProgressBar>
#include <QTimer>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "tests/support/recording_file_system.h"
#include "tests/ui/control_names.h"
#include "tests/ui/window_fixture.h"
#include "ui/list_view_rows.h"

namespace ui_test {
namespace {

// The real file layer, a millisecond slower per write: a 1 KiB-block run of a few MiB lasts
// seconds, however fast the disk is.
class SlowFileSystem : public test_support::RecordingFileSystem {
public:
    platform::MaybeError writeBytes(platform::FileHandle handle, const char* data, std::size_t size,
                                    const std::string& path) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return RecordingFileSystem::writeBytes(handle, data, size, path);
    }
};

TEST_F(WindowTest, ALongBatchShowsItsSpeedAndTimeLeftInTheBarAndClearsThemAfter) {
    SlowFileSystem slow;
    files = &slow;
    openWindow(fixedDrive);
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
        if (!bar->isTextVisible()) return;
        if (texts.isEmpty() && std::getenv("FILLFORGE_GRAB_SPEED"))
            window->grab().save(QString::fromLocal8Bit(std::getenv("FILLFORGE_GRAB_SPEED")));
        texts << bar->text();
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
    EXPECT_FALSE(bar->isTextVisible());
    EXPECT_EQ(test_support::fileSize(folder.file("two.bin")), 800 * 1024);
    EXPECT_TRUE(idle());
}

}  // namespace
}  // namespace ui_test
