// The main window's small commands: the size field, the folder picker and help.
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTest>
#include <QTextBrowser>
#include <QToolTip>
#include <filesystem>
#include <functional>
#include <iostream>
#include <limits>
#include <utility>
#include <vector>

#include "platform/program_path.h"
#include "tests/support/temp_folder.h"
#include "tests/ui/control_names.h"
#include "tests/ui/window_fixture.h"
#include "ui/manual_window.h"
#include "ui/url_opener.h"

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

// Help is taken only from a folder this user owns and nobody else may write (or the installed
// place): a help file in a shared folder, or one of another user's, may be anyone's.
TEST_F(HelpTest, HelpFromAFolderOthersMayWriteOrAnotherUserOwnsIsNotOpened) {
    plant(programFolder + QStringLiteral("/fillforge.chm"));
    const std::string folderPath = programFolder.toStdString();
    struct Case {
        const char* name;
        std::function<bool()> make;  // false: cannot be made by this user
    };
    const Case cases[] = {
        {"others may write it", [&] { return ::chmod(folderPath.c_str(), 0777) == 0; }},
        {"sticky", [&] { return ::chmod(folderPath.c_str(), 01755) == 0; }},
        {"another user's",
         [&] {
             return ::geteuid() == 0 && ::chmod(folderPath.c_str(), 0755) == 0 &&
                    ::chown(folderPath.c_str(), 65533, 65533) == 0;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.shown.clear();
        if (!c.make()) {
            std::cout << "[          ] " << c.name << ": needs root\n";
            continue;
        }
        click(kHelpButton);
        EXPECT_TRUE(opened.empty());
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].text, "Help cannot be opened: the folder of this program, " +
                                             folderPath +
                                             "/, is not this user's own, and a help file there "
                                             "may be anyone's");
    }
    ASSERT_EQ(::chown(folderPath.c_str(), ::geteuid(), ::getegid()), 0);
    ASSERT_EQ(::chmod(folderPath.c_str(), 0755), 0);
    click(kHelpButton);
    EXPECT_EQ(opened.size(), 1u);
}

// As root the desktop's opener starts nothing: the xdg-open first on PATH may be the calling
// user's. The manual is shown in the program's own window instead.
TEST(DesktopOpener, AsRootNoHelperProgramIsStarted) {
    if (::geteuid() != 0) GTEST_SKIP() << "the rule is root's";
    test_support::TempFolder folder;
    const std::string marker = folder.file("started");
    const std::string helper = folder.file("xdg-open");
    test_support::writeFile(helper, "#!/bin/sh\ntouch '" + marker + "'\n");
    ASSERT_EQ(::chmod(helper.c_str(), 0755), 0);
    const QByteArray pathBefore = qgetenv("PATH");
    qputenv("PATH", QByteArray::fromStdString(folder.path()) + ":" + pathBefore);
    QObject owner;
    QString reason;
    gui::openWithDesktop(QUrl::fromLocalFile(QStringLiteral("/nonexistent/manual.html")), &owner,
                         [&](const QString& why) { reason = why; });
    QTest::qWait(300);  // time enough for a started helper to leave its mark
    qputenv("PATH", pathBefore);
    EXPECT_EQ(reason, QStringLiteral("as root Fillforge starts no other program"));
    EXPECT_FALSE(std::filesystem::exists(marker));
    EXPECT_EQ(owner.findChild<QProcess*>(), nullptr);
}

// A system that cannot open the manual (no browser, or none that takes it): help shows the manual
// beside the program in a window of the program's own and says why; with no manual there it says
// which file could not be opened and why.
TEST_F(HelpTest, WhenNoBrowserOpensTheManualItIsShownInTheProgramsOwnWindow) {
    openFails = QStringLiteral("xdg-open: no method available for opening it");
    click(kHelpButton);  // only a CHM is planted beside the program: nothing to show
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].type, core::MessageType::Warning);
    EXPECT_EQ(dialogs.shown[0].text,
              "Help cannot be opened: " + programFolder.toStdString() +
                  "/manual.html\n\rxdg-open: no method available for opening it");
    EXPECT_EQ(window->findChild<gui::ManualWindow*>(), nullptr);

    QFile manual(programFolder + QStringLiteral("/manual.html"));
    ASSERT_TRUE(manual.open(QIODevice::WriteOnly));
    manual.write("<html><body><h1>Fillforge</h1><p>Every control, described.</p></body></html>");
    manual.close();
    QTest::keyClick(window.get(), Qt::Key_F1);
    auto* shown = window->findChild<gui::ManualWindow*>();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_TRUE(
        shown->browser().toPlainText().contains(QStringLiteral("Every control, described.")));
    EXPECT_EQ(shown->findChild<QLabel*>(QStringLiteral("ManualWindowWhy"))->text(),
              QStringLiteral("No web browser could open the manual (xdg-open: no method available "
                             "for opening it), so Fillforge shows it here."));
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

// The zombie children of this process: processes it started that ended and were never reaped.
int defunctChildren() {
    int found = 0;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/") + entry + QStringLiteral("/stat"));
        if (!entry.front().isDigit() || !stat.open(QIODevice::ReadOnly)) continue;
        // "pid (name) state ppid ...": the name may hold blanks, so read after its ")".
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields[0] == "Z" && fields[1].toInt() == getpid()) ++found;
    }
    return found;
}

// The real opener on this system, which has no browser: xdg-open runs, finds none and fails, and
// the manual comes up in the program's own window with xdg-open's reason; xdg-open is reaped.
TEST_F(HelpTest, TheDesktopsOpenerWithoutABrowserLeadsToTheProgramsOwnWindow) {
    // No desktop and a browser that is not there, so that no real browser opens on any machine.
    const char* cleared[] = {"DISPLAY",         "WAYLAND_DISPLAY",  "XDG_CURRENT_DESKTOP",
                             "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID"};
    std::vector<std::pair<const char*, QByteArray>> saved;
    for (const char* name : cleared) {
        if (qEnvironmentVariableIsSet(name)) saved.emplace_back(name, qgetenv(name));
        qunsetenv(name);
    }
    const QByteArray browserBefore = qgetenv("BROWSER");
    qputenv("BROWSER", "fillforge-test-no-such-browser");
    desktopUrlOpener = true;
    openWindow(fixedDrive);
    // The manual the build puts beside the program, where this user can read it.
    const QString built =
        QString::fromStdString((std::filesystem::path(platform::runningProgramPath().value())
                                    .parent_path()
                                    .parent_path()
                                    .parent_path() /
                                "manual.html")
                                   .string());
    if (!QFile::copy(built, programFolder + QStringLiteral("/manual.html"))) {
        QFile manual(programFolder + QStringLiteral("/manual.html"));
        ASSERT_TRUE(manual.open(QIODevice::WriteOnly));
        manual.write(
            "<html><body><h1>Fillforge</h1><p>Every control, described.</p></body></html>");
    }

    QTest::keyClick(window.get(), Qt::Key_F1);
    gui::ManualWindow* shown = nullptr;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return (shown = window->findChild<gui::ManualWindow*>()) && shown->isVisible(); },
        20000));
    // The process object goes once it is done with; by then its child is reaped.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->findChild<QProcess*>() == nullptr; }, 5000));
    EXPECT_EQ(defunctChildren(), 0);
    if (shown) {
        EXPECT_TRUE(shown->browser().toPlainText().contains(QStringLiteral("Fillforge")));
        const QString why = shown->findChild<QLabel*>(QStringLiteral("ManualWindowWhy"))->text();
        EXPECT_TRUE(why.startsWith(QStringLiteral("No web browser could open the manual (")))
            << why.toStdString();
        if (const char* grabFolder = std::getenv("FILLFORGE_GRAB_FOLDER"))
            shown->grab().save(QString::fromLocal8Bit(grabFolder) +
                               QStringLiteral("/manual_window.png"));
    }
    EXPECT_TRUE(dialogs.shown.empty());

    for (const auto& [name, value] : saved) qputenv(name, value);
    if (browserBefore.isEmpty())
        qunsetenv("BROWSER");
    else
        qputenv("BROWSER", browserBefore);
}

}  // namespace
}  // namespace ui_test
