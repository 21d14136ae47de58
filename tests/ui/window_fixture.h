#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/run/drive_space.h"
#include "diskinfo/disk_probe.h"
#include "platform/volumes.h"
#include "tests/support/fixed_drive_space.h"
#include "tests/support/recording_window.h"
#include "tests/support/temp_folder.h"
#include "tests/ui/control_names.h"
#include "ui/folder_picker.h"
#include "ui/int64_spin_box.h"
#include "ui/main_window.h"

namespace ui_test {

using test_support::FixedDriveSpace;

// A folder picker that answers as the test says: a folder, or nothing for Cancel. It keeps the
// folder it was last asked to open at.
class AnsweringFolderPicker : public gui::FolderPicker {
public:
    std::optional<QString> answer;
    int calls = 0;
    QString startFolder;

    std::optional<QString> pickFolder(QWidget* /*parent*/, const QString& start) override {
        ++calls;
        startFolder = start;
        return answer;
    }
};

// A shown main window over the real file layer and the real drive probe, with the dialogs, the
// folder picker and the URL opener replaced by doubles that record and answer.
class WindowTest : public testing::Test {
private:
    // First, so that they outlive the window.
    diskinfo::DiskProbe m_probe;

protected:
    WindowTest() : m_probe(platform::systemVolumes()) {}

    void SetUp() override { openWindow(m_probe); }

    // Replaces the window by a new one asking drive for the free space; drive must outlive it.
    void openWindow(core::DriveSpace& drive) {
        window.reset();
        gui::MainWindowServices services;
        services.files = files;
        services.dialogs = &dialogs;
        services.folderPicker = &picker;
        if (!desktopUrlOpener) {
            services.openUrl = [this](const QUrl& url, const gui::UrlOpenFailed& failed) {
                opened.push_back(url);
                if (openFails) failed(*openFails);
            };
        }
        services.programPath = programPath;
        services.configFolder = QString::fromStdString(folder.file("config"));
        window = std::make_unique<gui::TForm1>(drive, services);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    template <typename T>
    T* control(const char* name) {
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Types text over whatever the size field holds, as a user would.
    void typeSize(const QString& text) {
        auto* field = control<gui::Int64SpinBox>(kFileSizeField);
        auto* edit = field->findChild<QLineEdit*>();
        field->setFocus();  // as the user's click into it gives it
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }

    void typeTarget(const std::string& path) {
        auto* edit = control<QLineEdit>(kFileNameField);
        edit->clear();
        QTest::keyClicks(edit, QString::fromStdString(path));
    }

    void click(const char* name) {
        QTest::mouseClick(control<QAbstractButton>(name), Qt::LeftButton);
    }

    // Runs action from inside the next run: at the first event processing of the writer.
    void duringRun(std::function<void()> action) {
        QTimer::singleShot(0, window.get(), [this, action = std::move(action)] {
            ranInside = window->commandRunning();
            action();
        });
    }

    // The status bar's note as it reads in full (its tool tip), empty when it is hidden.
    std::string statusNote() {
        auto* note = control<QWidget>(kStatusNote);
        return note->isVisible() ? note->toolTip().toStdString() : std::string();
    }

    // Keeps a picture of the window in FILLFORGE_GRAB_FOLDER, when it is set.
    void grabWindow(const char* name) {
        if (const char* grabFolder = std::getenv("FILLFORGE_GRAB_FOLDER"))
            window->grab().save(QString::fromLocal8Bit(grabFolder) + "/" + name);
    }

    bool idle() {
        return control<QAbstractButton>(kCreateFileButton)->isEnabled() &&
               control<QAbstractButton>(kCreateFilesButton)->isEnabled() &&
               !control<QAbstractButton>(kStopButton)->isEnabled() &&
               control<QAbstractButton>(kCloseButton)->isEnabled();
    }

    test_support::TempFolder folder;
    platform::FileSystem* files = nullptr;  // the system's file layer unless a test sets one
    FixedDriveSpace fixedDrive;
    test_support::RecordingDialogs dialogs;
    AnsweringFolderPicker picker;
    std::vector<QUrl> opened;
    std::optional<QString> openFails;  // the URL opener's answer: opened, or failed for this
    bool desktopUrlOpener = false;     // the window gets the desktop's own opener instead
    // The list file goes beside the program, in the test's own folder.
    std::string programPath = folder.file("fillforge");
    std::unique_ptr<gui::TForm1> window;
    bool ranInside = false;
};

}  // namespace ui_test
