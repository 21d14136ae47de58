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

    // A box over the picker. Its text is plain, never rich text: a folder name is typed or
    // pasted, and as rich text it could draw anything (a fake alert) or load an image.
    int plainBox(QMessageBox::Icon icon, const QString& title, const QString& text,
                 QMessageBox::StandardButtons buttons,
                 QMessageBox::StandardButton defaultButton = QMessageBox::NoButton) {
        QMessageBox box(icon, title, text, buttons, this);
        box.setTextFormat(Qt::PlainText);
        if (defaultButton != QMessageBox::NoButton) box.setDefaultButton(defaultButton);
        return box.exec();
    }

    void accept() override {
        const QStringList picked = selectedFiles();
        // The file name field drops control characters, which would lead to another folder.
        if (!picked.isEmpty() && NameInputFilter::holdsControlCharacter(picked.first())) {
            plainBox(QMessageBox::Warning, QStringLiteral("Error"),
                     QStringLiteral("The name of the folder %1 holds a control "
                                    "character, which a file name here cannot hold.")
                         .arg(QDir::toNativeSeparators(picked.first())),
                     QMessageBox::Ok);
            return;
        }
        if (!picked.isEmpty() && !QFileInfo(picked.first()).exists()) {
            const QString folder = QDir::cleanPath(picked.first());
            const auto answer = plainBox(QMessageBox::Question, QStringLiteral("Confirm"),
                                         QStringLiteral("The folder %1 does not exist. Create it?")
                                             .arg(QDir::toNativeSeparators(folder)),
                                         QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
            if (answer != QMessageBox::Yes) {
                return;
            }
            if (!QDir().mkpath(folder)) {
                plainBox(QMessageBox::Warning, QStringLiteral("Error"),
                         QStringLiteral("Cannot create the folder %1.")
                             .arg(QDir::toNativeSeparators(folder)),
                         QMessageBox::Ok);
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
