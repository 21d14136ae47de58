#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace core {
class MessageDialog;
}
namespace platform {
class FileSystem;
}

namespace gui {

// Asks the user for a folder.
class FolderPicker {
public:
    virtual ~FolderPicker() = default;
    // The folder picked (an absolute path, "/" for the root), or nothing when cancelled. The
    // picker opens at startFolder, or at the current folder when that is empty or no folder.
    virtual std::optional<QString> pickFolder(QWidget* parent, const QString& startFolder) = 0;
};

// The folder dialog: opens at the start folder; a typed folder that does not exist is created,
// with every missing level, once the user confirms it (core::acceptPickedFolder). Its questions
// and errors go to dialogs; dialogs and files must outlive it.
class FileDialogFolderPicker : public FolderPicker {
public:
    FileDialogFolderPicker(core::MessageDialog& dialogs, platform::FileSystem& files);
    std::optional<QString> pickFolder(QWidget* parent, const QString& startFolder) override;

private:
    core::MessageDialog& m_dialogs;
    platform::FileSystem& m_files;
};

}  // namespace gui
