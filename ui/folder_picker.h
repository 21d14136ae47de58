#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace gui {

// Asks the user for a folder.
class FolderPicker {
public:
    virtual ~FolderPicker() = default;
    // The folder picked (an absolute path, "/" for the root), or nothing when cancelled.
    virtual std::optional<QString> pickFolder(QWidget* parent) = 0;
};

// The folder dialog: opens at the current folder; a typed folder that does not exist is created,
// with every missing level, once the user confirms it.
class FileDialogFolderPicker : public FolderPicker {
public:
    std::optional<QString> pickFolder(QWidget* parent) override;
};

}  // namespace gui
