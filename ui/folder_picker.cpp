/*
 * Runs a non-native Qt folder dialog whose accept step first hands the chosen folder to
 * core::acceptPickedFolder, which may create it after asking; a refusal keeps the dialog open.
 * pickFolder runs the dialog modally and returns the cleaned first selection, or nothing.
 */
#include "ui/folder_picker.h"

#include <QDir>
#include <QFileDialog>

#include "core/folder_choice.h"
#include "platform/file_system.h"

namespace gui {

namespace {

// A folder dialog that offers to create a typed folder instead of refusing it.
class CreatingFolderDialog : public QFileDialog {
public:
    CreatingFolderDialog(QWidget* parent, const QString& startFolder, core::MessageDialog& dialogs,
                         platform::FileSystem& files)
        : QFileDialog(parent), m_dialogs(dialogs), m_files(files) {
        setFileMode(QFileDialog::Directory);
        setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
        const auto kind = m_files.targetKind(startFolder.toStdString());
        // Opens at startFolder only when the file system reports it as a directory; an empty path,
        // an error or any other kind falls back to the process's current folder.
        const bool startThere =
            !startFolder.isEmpty() && kind.ok() && kind.value() == platform::EntryKind::Directory;
        setDirectory(startThere ? startFolder : QDir::currentPath());
    }

    void accept() override {
        const QStringList picked = selectedFiles();
        if (!picked.isEmpty()) {
            const QString folder = QDir::cleanPath(picked.first());
            // Returning without the base accept keeps the dialog open, so the user can pick again
            // after a refusal or failure.
            if (!core::acceptPickedFolder(m_files, m_dialogs, folder.toStdString(),
                                          QDir::toNativeSeparators(folder).toStdString()))
                return;
        }
        QFileDialog::accept();
    }

private:
    core::MessageDialog& m_dialogs;
    platform::FileSystem& m_files;
};

}  // namespace

FileDialogFolderPicker::FileDialogFolderPicker(core::MessageDialog& dialogs,
                                               platform::FileSystem& files)
    : m_dialogs(dialogs), m_files(files) {}

std::optional<QString> FileDialogFolderPicker::pickFolder(QWidget* parent,
                                                          const QString& startFolder) {
    CreatingFolderDialog dialog(parent, startFolder, m_dialogs, m_files);
    // Cancel, or an accepted dialog with no selection, both give nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return QDir::cleanPath(dialog.selectedFiles().first());
}

}  // namespace gui
