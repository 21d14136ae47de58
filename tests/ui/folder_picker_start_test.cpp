// Where "Directory To Make File" opens its folder picker: at the folder of File Name's file, or
// the nearest folder above it that exists, so that a file is put beside where it was meant to go.
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QTimer>
#include <string>

#include "platform/file_system.h"
#include "tests/support/recording_window.h"
#include "tests/ui/control_names.h"
#include "tests/ui/window_fixture.h"
#include "ui/folder_picker.h"

namespace ui_test {
namespace {

TEST_F(WindowTest, TheFolderPickerOpensAtTheFolderOfFileName) {
    QDir().mkpath(QString::fromStdString(folder.file("sub")));
    const struct {
        const char* what;
        std::string fileName;
        std::string start;  // empty: the current folder
    } cases[] = {
        {"an empty File Name", "", ""},
        {"a file in an existing folder", folder.file("sub/a.bin"), folder.file("sub")},
        {"a file under missing folders", folder.file("gone/deeper/a.bin"), folder.path()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        control<QLineEdit>(kFileNameField)->setText(QString::fromStdString(c.fileName));
        click(kFolderButton);
        EXPECT_EQ(picker.startFolder, QString::fromStdString(c.start));
    }
}

TEST(FolderPicker, OpensAtTheStartFolderOrTheCurrentOne) {
    test_support::TempFolder folder;
    const struct {
        QString start;
        QString opened;
    } cases[] = {
        {QString::fromStdString(folder.path()), QString::fromStdString(folder.path())},
        {QString(), QDir::currentPath()},
        {QString::fromStdString(folder.file("missing")), QDir::currentPath()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start.toStdString());
        QString opened;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            opened = dialog->directory().absolutePath();
            dialog->reject();
        });
        test_support::RecordingDialogs dialogs;
        EXPECT_FALSE(gui::FileDialogFolderPicker(dialogs, platform::systemFileSystem())
                         .pickFolder(nullptr, c.start)
                         .has_value());
        EXPECT_EQ(opened, c.opened);
    }
}

}  // namespace
}  // namespace ui_test
