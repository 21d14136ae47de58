// The main window and Disk Info with the keyboard alone: Alt keys, the Tab order, Enter in File
// Name, Delete in the list, the fields following the row moved to, and Enter answering No to a
// question that deletes; and the click on one of several selected rows.
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "diskinfo/dialog/disk_info_dialog.h"
#include "platform/volumes.h"
#include "tests/support/file_inspection.h"
#include "tests/ui/control_names.h"
#include "tests/ui/window_fixture.h"
#include "ui/list_view_rows.h"
#include "ui/message_box_dialog.h"
#include "window_common/accessible_names.h"

namespace ui_test {
namespace {

// The letter after the mnemonic marker of caption, or 0 when it has none.
QChar mnemonicOf(const QString& caption) {
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&')) continue;
        if (caption[i + 1] != QLatin1Char('&')) return caption[i + 1].toUpper();
        ++i;
    }
    return QChar();
}

// The captions a window shows on its labels, buttons and group boxes, by control.
std::map<QString, QString> captionsOf(QWidget& window) {
    std::map<QString, QString> captions;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        QString caption;
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) caption = button->text();
        if (auto* group = qobject_cast<QGroupBox*>(widget)) caption = group->title();
        if (auto* label = qobject_cast<QLabel*>(widget); label && label->buddy())
            caption = label->text();
        if (!caption.isEmpty()) captions[widget->objectName()] = caption;
    }
    return captions;
}

// Every captioned control has an Alt key of its own, within its window.
void expectOneAltKeyEach(QWidget& window) {
    std::map<QChar, QString> owners;
    for (const auto& [name, caption] : captionsOf(window)) {
        SCOPED_TRACE(name.toStdString());
        const QChar key = mnemonicOf(caption);
        ASSERT_FALSE(key.isNull()) << caption.toStdString();
        EXPECT_TRUE(owners.emplace(key, name).second)
            << "Alt+" << QString(key).toStdString() << " is also " << owners[key].toStdString();
    }
}

class KeyboardTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    QTreeWidget* list() { return control<QTreeWidget>(kFileList); }
    QString fileName() { return control<QLineEdit>(kFileNameField)->text(); }
    QRect rowPlace(int row) { return list()->visualItemRect(list()->topLevelItem(row)); }
    // A click on row's caption, away from its check box.
    void clickRow(int row, Qt::KeyboardModifiers modifiers = {}) {
        const QRect caption = list()->visualRect(list()->model()->index(row, 0));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, modifiers,
                          QPoint(caption.left() + 80, caption.center().y()));
    }
    std::vector<int> selectedRows() { return window->rows().selectedRows(); }
    void setRows(int count) {
        std::vector<core::FileEntry> rows;
        for (int n = 0; n < count; ++n)
            rows.push_back({"/t/" + std::string(1, static_cast<char>('a' + n)) + ".bin",
                            std::to_string(n + 1), "K", "A", true});
        window->rows().setRows(rows);
    }
};

TEST_F(KeyboardTest, EveryCaptionHasAnAltKeyOfItsOwnAndAltOnALabelGoesToItsField) {
    expectOneAltKeyEach(*window);
    diskinfo::DiskProbe probe(platform::systemVolumes());
    diskinfo::TForm2 diskInfo(probe, platform::systemVolumes());
    expectOneAltKeyEach(diskInfo);

    const struct {
        Qt::Key key;
        const char* focused;
    } labels[] = {
        {Qt::Key_N, kFileNameField},
        {Qt::Key_I, kFillCharField},
    };
    for (const auto& c : labels) {
        SCOPED_TRACE(c.focused);
        control<QWidget>(kCloseButton)->setFocus();
        QTest::keyClick(window.get(), c.key, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), control<QWidget>(c.focused));
    }
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), control<QWidget>(kFileSizeField));
    // A button's Alt key presses it (as a click that shows, a moment later).
    QTest::keyClick(window.get(), Qt::Key_G, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return control<QRadioButton>(kGbUnit)->isChecked(); }));
}

// Whether the Tab order should reach a before b: top to bottom by rows of controls whose tops
// lie within a few pixels, left to right within a row; the controls of a group box as one
// control, in that order of their own.
bool comesBefore(QWidget* a, QWidget* b) {
    // The ancestors of both (or themselves) that share a parent.
    for (QWidget* x = a; x != nullptr; x = x->parentWidget()) {
        for (QWidget* y = b; y != nullptr; y = y->parentWidget()) {
            if (x->parentWidget() != y->parentWidget()) continue;
            constexpr int kSameRow = 15;
            if (std::abs(x->y() - y->y()) > kSameRow) return x->y() < y->y();
            return x->x() < y->x();
        }
    }
    return false;
}

TEST_F(KeyboardTest, FileNameHasTheFocusFirstAndTabGoesTopToBottomLeftToRight) {
    EXPECT_EQ(QApplication::focusWidget(), control<QWidget>(kFileNameField));

    // The first tab stop of the window, then Tab through every one back to it.
    control<QWidget>(kFileSizeField)->setFocus();
    std::vector<QWidget*> order;
    for (int step = 0; step < 40; ++step) {
        QWidget* focused = QApplication::focusWidget();
        // The size field's edit stands for the field.
        if (qobject_cast<QLineEdit*>(focused) && focused->parentWidget() &&
            focused->parentWidget()->objectName() == QLatin1String(kFileSizeField))
            focused = focused->parentWidget();
        if (!order.empty() && focused == order.front()) break;
        order.push_back(focused);
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    std::vector<std::string> names;
    for (QWidget* widget : order) names.push_back(widget->objectName().toStdString());
    // STOP is off until a run; the unit's radio buttons are one stop, among which the arrow keys
    // move: every other control of the panel, and the list.
    EXPECT_EQ(order.size(), 18u) << testing::PrintToString(names);
    for (std::size_t i = 1; i < order.size(); ++i)
        EXPECT_TRUE(comesBefore(order[i - 1], order[i])) << names[i - 1] << " then " << names[i];
    EXPECT_EQ(names.back(), kFileList);
}

TEST_F(KeyboardTest, EnterInFileNameIsCreateFile) {
    const std::string path = folder.file("entered.bin");
    typeTarget(path);
    typeSize(QStringLiteral("3"));
    control<QWidget>(kFileNameField)->setFocus();
    QTest::keyClick(control<QWidget>(kFileNameField), Qt::Key_Return);
    EXPECT_EQ(test_support::fileSize(path), 3);

    // During a run Create File is off, and so is Enter.
    const std::string other = folder.file("during.bin");
    typeSize(QStringLiteral("4"));
    control<QRadioButton>(kMbUnit)->click();
    duringRun([&] {
        control<QLineEdit>(kFileNameField)->setText(QString::fromStdString(other));
        QTest::keyClick(control<QWidget>(kFileNameField), Qt::Key_Return);
        click(kStopButton);
    });
    control<QLineEdit>(kFileNameField)->setText(QString::fromStdString(path));
    QTest::keyClick(control<QWidget>(kFileNameField), Qt::Key_Return);
    EXPECT_TRUE(ranInside);
    EXPECT_FALSE(std::filesystem::exists(other));
}

TEST_F(KeyboardTest, DeleteInTheListIsDeleteFile) {
    setRows(3);
    list()->setFocus();
    clickRow(1);
    dialogs.answer = core::MessageAnswer::Yes;
    QTest::keyClick(list(), Qt::Key_Delete);
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.shown.back().text, "Delete File ??");
    ASSERT_EQ(window->rows().rowCount(), 2);
    EXPECT_EQ(window->rows().row(1).path, "/t/c.bin");

    // In a rename the key is the editor's.
    list()->editItem(list()->topLevelItem(0), 0);
    auto* editor = qobject_cast<QLineEdit*>(list()->itemWidget(list()->topLevelItem(0), 0));
    ASSERT_NE(editor, nullptr);
    editor->setCursorPosition(0);
    const std::size_t asked = dialogs.shown.size();
    QTest::keyClick(editor, Qt::Key_Delete);
    EXPECT_EQ(dialogs.shown.size(), asked);
    EXPECT_EQ(editor->text(), QStringLiteral("t/a.bin"));
    EXPECT_EQ(window->rows().rowCount(), 2);
}

TEST_F(KeyboardTest, TheFieldsFollowTheRowTheKeyboardMovesTo) {
    window->rows().setRows({{"apple.bin", "1", "B", "A", true},
                            {"banana.bin", "2", "K", "A", true},
                            {"cherry.bin", "3", "M", "A", true},
                            {"date.bin", "4", "G", "A", true}});
    control<QLineEdit>(kFileNameField)->setText(QStringLiteral("/t/typed.bin"));
    // Tabbing into the list makes a row current without choosing it: the fields stay.
    control<QWidget>(kAddToListButton)->setFocus();
    QTest::keyClick(control<QWidget>(kAddToListButton), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), list());
    EXPECT_EQ(fileName(), QStringLiteral("/t/typed.bin"));

    const struct {
        const char* what;
        Qt::Key key;
        const char* loaded;
        std::int64_t amount;
        const char* unit;
    } moves[] = {
        {"Down", Qt::Key_Down, "banana.bin", 2, kKbUnit},
        {"End", Qt::Key_End, "date.bin", 4, kGbUnit},
        {"Up", Qt::Key_Up, "cherry.bin", 3, kMbUnit},
        {"Home", Qt::Key_Home, "apple.bin", 1, kBytesUnit},
        {"typing its first letter", Qt::Key_C, "cherry.bin", 3, kMbUnit},
    };
    for (const auto& move : moves) {
        SCOPED_TRACE(move.what);
        QTest::keyClick(list(), move.key);
        EXPECT_EQ(fileName(), QString::fromLatin1(move.loaded));
        EXPECT_EQ(window->state().RequestedAmount, move.amount);
        EXPECT_TRUE(control<QRadioButton>(move.unit)->isChecked());
    }
}

TEST_F(KeyboardTest, AClickOnOneOfSeveralSelectedRowsSelectsItAloneAndLoadsIt) {
    setRows(3);
    clickRow(0);
    clickRow(2, Qt::ShiftModifier);
    ASSERT_EQ(selectedRows(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(fileName(), QStringLiteral("/t/c.bin"));

    QTest::qWait(QApplication::doubleClickInterval() + 50);  // a click of its own
    clickRow(1);
    EXPECT_EQ(selectedRows(), (std::vector<int>{1}));
    EXPECT_EQ(fileName(), QStringLiteral("/t/b.bin"));
    EXPECT_EQ(window->state().RequestedAmount, 2);
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    EXPECT_EQ(list()->itemWidget(list()->topLevelItem(1), 0), nullptr) << "a rename was opened";

    // A second click on the row now selected alone renames it, as F2 does.
    clickRow(1);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return list()->itemWidget(list()->topLevelItem(1), 0) != nullptr; }));
}

TEST(MessageBoxDialog, EnterAnswersNoToAQuestionAndOkToAMessage) {
    const struct {
        core::MessageButtons buttons;
        core::MessageAnswer answer;
    } cases[] = {
        {core::MessageButtons::YesNo, core::MessageAnswer::No},
        {core::MessageButtons::Ok, core::MessageAnswer::Ok},
    };
    QWidget owner;
    gui::MessageBoxDialog dialogs(&owner);
    for (const auto& c : cases) {
        QTimer::singleShot(0, &owner, [] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            QTest::keyClick(box, Qt::Key_Return);
        });
        EXPECT_EQ(dialogs.show(core::MessageType::Confirmation, c.buttons, "To Clear All Items ?"),
                  c.answer);
    }
}

}  // namespace
}  // namespace ui_test
