#include "ui/folder_picker.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "ui/name_input_filter.h"

namespace gui {

namespace {

// A folder dialog that offers to create a typed folder instead of refusing it.
class CreatingFolderDialog : public QFileDialog {
public:
    CreatingFolderDialog(QWidget* parent, const QString& startFolder) : QFileDialog(parent) {
        setFileMode(QFileDialog::Directory);
        setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
        const bool startThere = !startFolder.isEmpty() && QFileInfo(startFolder).isDir();
        setDirectory(startThere ? startFolder : QDir::currentPath());
    }

    void accept() override {
        const QStringList picked = selectedFiles();
        // The file name field drops control characters, which would lead to another folder.
        if (!picked.isEmpty() && NameInputFilter::holdsControlCharacter(picked.first())) {
            QMessageBox::warning(this, QStringLiteral("Error"),
                                 QStringLiteral("The name of the folder %1 holds a control "
                                                "character, which a file name here cannot hold.")
                                     .arg(QDir::toNativeSeparators(picked.first())));
            return;
        }
        if (!picked.isEmpty() && !QFileInfo(picked.first()).exists()) {
            const QString folder = QDir::cleanPath(picked.first());
            const auto answer =
                QMessageBox::question(this, QStringLiteral("Confirm"),
                                      QStringLiteral("The folder %1 does not exist. Create it?")
                                          .arg(QDir::toNativeSeparators(folder)),
                                      QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
            if (answer != QMessageBox::Yes) {
                return;
            }
            if (!QDir().mkpath(folder)) {
                QMessageBox::warning(this, QStringLiteral("Error"),
                                     QStringLiteral("Cannot create the folder %1.")
                                         .arg(QDir::toNativeSeparators(folder)));
                return;
            }
        }
        QFileDialog::accept();
    }
};

}  // namespace

std::optional<QString> FileDialogFolderPicker::pickFolder(QWidget* parent,
                                                          const QString& startFolder) {
    CreatingFolderDialog dialog(parent, startFolder);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return QDir::cleanPath(dialog.selectedFiles().first());
}

}  // namespace gui
