// What a screen reader is told of both windows: the accessible tree holds no control without a
// name, and the controls are named by their captions (a field by its label's) or, without one,
// by their hints, which are also their descriptions.
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QTreeWidget>
#include <string>
#include <vector>

#include "diskinfo/dialog/disk_info_dialog.h"
#include "platform/volumes.h"
#include "tests/ui/control_names.h"
#include "tests/ui/window_fixture.h"
#include "ui/list_view_rows.h"

namespace ui_test {
namespace {

// The roles of what a user works: the things a screen reader must be able to name.
bool isControl(QAccessible::Role role) {
    switch (role) {
        case QAccessible::PushButton:
        case QAccessible::CheckBox:
        case QAccessible::RadioButton:
        case QAccessible::EditableText:
        case QAccessible::SpinBox:
        case QAccessible::ComboBox:
        case QAccessible::List:
        case QAccessible::Tree:
        case QAccessible::Table:
        case QAccessible::ProgressBar:
        case QAccessible::Grouping:
        case QAccessible::ButtonMenu:
            return true;
        default:
            return false;
    }
}

// The visible controls without a name under node, each as its role and the object behind it.
void namelessControls(QAccessibleInterface* node, std::vector<std::string>& nameless) {
    if (node == nullptr || node->state().invisible) return;
    if (isControl(node->role()) && node->text(QAccessible::Name).trimmed().isEmpty()) {
        const QObject* object = node->object();
        nameless.push_back(std::to_string(node->role()) + " " +
                           (object ? object->objectName().toStdString() + " (" +
                                         object->metaObject()->className() + ")"
                                   : std::string("?")));
    }
    for (int i = 0; i < node->childCount(); ++i) namelessControls(node->child(i), nameless);
}

std::vector<std::string> namelessControlsOf(QWidget& window) {
    std::vector<std::string> nameless;
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&window);
    EXPECT_NE(root, nullptr);
    EXPECT_GT(root->childCount(), 0);
    namelessControls(root, nameless);
    return nameless;
}

QString nameOf(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
}
QString descriptionOf(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Description);
}

TEST_F(WindowTest, TheAccessibleTreeOfBothWindowsHasNoControlWithoutAName) {
    window->rows().setRows({{"/t/a.bin", "1", "K", "A", true}});
    EXPECT_EQ(namelessControlsOf(*window), std::vector<std::string>());

    diskinfo::DiskProbe probe(platform::systemVolumes());
    diskinfo::TForm2 diskInfo(probe, platform::systemVolumes());
    diskInfo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&diskInfo));
    EXPECT_EQ(namelessControlsOf(diskInfo), std::vector<std::string>());
}

TEST_F(WindowTest, ControlsAreNamedByTheirCaptionsOrLabelsAndDescribedByTheirHints) {
    const struct {
        const char* control;
        const char* name;
        const char* description;  // nullptr for none
    } cases[] = {
        {kFileSizeField, "File Size", nullptr},
        {kFillCharField, "Fill Char", nullptr},
        {kFileNameField, "File Name", nullptr},
        {kDiskFreeSizeButton, "Disk Free Size", "Disk Free Size"},
        {kHelpButton, "Help", "Help"},
        {kClearAllFilesButton, "Clear All Files", "Clear All Files"},
        {kFolderButton, "Directory To Make File", "Directory To Make File"},
        {kAddToListButton, "Add File Top List", "Add File Top List"},
        {kStopButton, "STOP", "Stop "},
        {kCreateFileButton, "Create File", "Create File From File Name"},
        {kCreateFilesButton, "Create File(s)", "Create Files From List"},
        {kCloseButton, "Close", "Close Application"},
        {kOverWriteBox, "Over Write File", nullptr},
        {kUnitGroup, "File Size In", nullptr},
        {kFileList, "File List", nullptr},
        {kProgressBar, "Progress", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        QWidget* widget = control<QWidget>(c.control);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(nameOf(widget), QString::fromLatin1(c.name));
        if (c.description) {
            EXPECT_EQ(descriptionOf(widget), QString::fromLatin1(c.description));
        }
    }
    // The labels are their fields' buddies, so that their Alt keys lead there.
    for (const auto& [label, field] : {std::pair{kFileSizeLabel, kFileSizeField},
                                       {kFillCharLabel, kFillCharField},
                                       {kFileNameLabel, kFileNameField}})
        EXPECT_EQ(control<QLabel>(label)->buddy(), control<QWidget>(field)) << label;
}

}  // namespace
}  // namespace ui_test
