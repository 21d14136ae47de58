// The main window's small commands: the size field, the folder picker and help.
#include <QDir>
#include <QFile>
#include <QToolTip>
#include <limits>

#include "tests/ui/control_names.h"
#include "tests/ui/window_fixture.h"

namespace ui_test {
namespace {

TEST_F(WindowTest, SizeFieldTurnsNegativeAndEmptyIntoZeroAndKeeps64BitValues) {
    const struct {
        const char* typed;  // replaces the field's text as a paste would
        const char* shown;
        std::int64_t amount;
    } cases[] = {
        {"42", "42", 42},
        {"-5", "0", 0},
        {"", "0", 0},
        {"-", "-", 0},  // waits for digits; reads 0 meanwhile
        {"0", "0", 0},
        {"9223372036854775807", "9223372036854775807", std::numeric_limits<std::int64_t>::max()},
        {"-9223372036854775808", "0", 0},
        {"4294967296", "4294967296", std::int64_t{1} << 32},
    };
    auto* field = control<gui::Int64SpinBox>(kFileSizeField);
    auto* edit = field->findChild<QLineEdit*>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        field->setValue(7);
        edit->selectAll();
        if (*c.typed == '\0') {
            QTest::keyClick(edit, Qt::Key_Delete);
        } else {
            edit->insert(QString::fromLatin1(c.typed));
        }
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(field->value(), c.amount);
        EXPECT_EQ(window->state().RequestedAmount, c.amount);
    }
}

TEST_F(WindowTest, SizeFieldTypedKeyByKeyNeverShowsAnotherNumberThanTyped) {
    const struct {
        const char* keys;  // typed one by one into the emptied field
        const char* shown;
        std::int64_t amount;
        bool outOfRange;  // a keystroke was refused and the field says why
    } cases[] = {
        {"5", "5", 5, false},
        {"-5", "0", 0, false},  // a negative size turns into 0, never into 5 or "05"
        {"-", "-", 0, false},
        {"007", "7", 7, false},
        {"9223372036854775807", "9223372036854775807", std::numeric_limits<std::int64_t>::max(),
         false},
        {"12a3", "123", 123, false},
        // The last: the note stays a while.
        {"9223372036854775808", "922337203685477580", 922337203685477580, true},
    };
    auto* field = control<gui::Int64SpinBox>(kFileSizeField);
    auto* edit = field->findChild<QLineEdit*>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        typeSize(QString::fromLatin1(c.keys));
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(field->value(), c.amount);
        EXPECT_EQ(window->state().RequestedAmount, c.amount);
        EXPECT_EQ(QToolTip::isVisible(), c.outOfRange);
        if (c.outOfRange) {
            EXPECT_EQ(QToolTip::text(),
                      QStringLiteral("Out of range: the size field holds numbers up to "
                                     "9223372036854775807"));
        }
    }
    // Left with a lone "-", the field shows the 0 it reads as.
    typeSize(QStringLiteral("-"));
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_EQ(edit->text(), QStringLiteral("0"));
    EXPECT_EQ(window->state().RequestedAmount, 0);
}

TEST_F(WindowTest, SizeFieldRefusesTextBeyond64BitsAndStepsStopAtTheEnds) {
    auto* field = control<gui::Int64SpinBox>(kFileSizeField);
    auto* edit = field->findChild<QLineEdit*>();
    field->setValue(12);
    edit->selectAll();
    edit->insert(QStringLiteral("9223372036854775808"));
    EXPECT_EQ(edit->text(), QStringLiteral("12"));
    EXPECT_EQ(window->state().RequestedAmount, 12);

    field->setValue(std::numeric_limits<std::int64_t>::max());
    field->stepBy(1);
    EXPECT_EQ(field->value(), std::numeric_limits<std::int64_t>::max());
    field->setValue(1);
    field->stepBy(-1);
    field->stepBy(-1);
    EXPECT_EQ(field->value(), 0);
    EXPECT_EQ(window->state().RequestedAmount, 0);
}

TEST_F(WindowTest, FolderPickerPutsDefualtTxtInTheFolderOrKeepsTheText) {
    const struct {
        std::optional<QString> picked;
        const char* target;
    } cases[] = {
        {QStringLiteral("/"), "/Defualt.txt"},
        {QStringLiteral("/data"), "/data/Defualt.txt"},
        {QStringLiteral("/data/"), "/data/Defualt.txt"},
        {std::nullopt, "kept/as/typed.bin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        typeTarget("kept/as/typed.bin");
        window->state().HighlightIndex = 4;
        picker.answer = c.picked;
        const int callsBefore = picker.calls;

        click(kFolderButton);

        EXPECT_EQ(picker.calls, callsBefore + 1);
        EXPECT_EQ(control<QLineEdit>(kFileNameField)->text(), QString::fromLatin1(c.target));
        EXPECT_EQ(window->state().HighlightIndex, -1);
    }
}

// Help looks for its file beside the program only.
class HelpTest : public WindowTest {
protected:
    void SetUp() override {
        programFolder = QString::fromStdString(folder.file("program"));
        workFolder = QString::fromStdString(folder.file("work"));
        QDir().mkpath(programFolder);
        QDir().mkpath(workFolder);
        programPath = programFolder.toStdString() + "/fillforge";
        previousFolder = QDir::currentPath();
        QDir::setCurrent(workFolder);
        plant(workFolder + QStringLiteral("/fillforge.chm"));
        plant(workFolder + QStringLiteral("/manual.html"));
        WindowTest::SetUp();
    }
    void TearDown() override { QDir::setCurrent(previousFolder); }

    static void plant(const QString& path) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("planted");
    }

    QString programFolder;
    QString workFolder;
    QString previousFolder;
};

TEST_F(HelpTest, OpensTheHelpFileBesideTheProgramOrElseTheManualThere) {
    click(kHelpButton);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(programFolder + QStringLiteral("/manual.html")));

    plant(programFolder + QStringLiteral("/fillforge.chm"));
    QTest::keyClick(window.get(), Qt::Key_F1);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1], QUrl::fromLocalFile(programFolder + QStringLiteral("/fillforge.chm")));
}

}  // namespace
}  // namespace ui_test
