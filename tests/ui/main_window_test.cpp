// Form1 after start-up: its controls, title, state and frame.
#include <signal.h>
#include <sys/resource.h>

#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QToolButton>
#include <QToolTip>
#include <QTreeWidget>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "core/common/field_controls.h"
#include "platform/program_path.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_folder.h"
#include "tests/ui/control_names.h"
#include "tests/ui/window_fixture.h"
#include "window_common/accessible_names.h"

namespace ui_test {
namespace {

// How a control's font is checked: Window is 14 pixels and not bold, BoldLabel is 17 pixels bold,
// and Stop is 15 pixels bold with red button text.
enum class Look { Window, BoldLabel, Stop };

// One row of the control table; the test looks each control up by its object name and checks every
// field against it.
struct ControlCase {
    const char* name;
    const char* kind;  // the Qt class it must be (or derive from)
    QRect place;       // width and height 0 where only the place is fixed
    const char* text;  // caption, title or text; nullptr for none
    const char* hint;  // nullptr for none
    int checked;       // 1 checked, 0 unchecked, -1 not a check control
    bool enabled;
    Look look;
};

// With w and h left out the rectangle is empty, so the size check is skipped and only the top left
// is compared.
QRect at(int x, int y, int w = 0, int h = 0) { return QRect(x, y, w, h); }

// pos() is relative to each control's parent, so the radios and check boxes inside their groups
// have small coordinates such as (12, 21).
const ControlCase kControls[] = {
    {kFileSizeLabel, "QLabel", at(3, 14), "File Size", nullptr, -1, true, Look::BoldLabel},
    {kFileSizeField, "gui::Int64SpinBox", at(73, 16, 158, 26), "1", nullptr, -1, true,
     Look::Window},
    {kDiskFreeSizeButton, "QToolButton", at(233, 16, 27, 26), nullptr, "Disk Free Size", -1, true,
     Look::Window},
    {kUnitGroup, "QGroupBox", at(315, 3, 157, 98), "File Size In", nullptr, -1, true,
     Look::BoldLabel},
    {kBytesUnit, "QRadioButton", at(12, 21), "B", nullptr, 1, true, Look::BoldLabel},
    {kKbUnit, "QRadioButton", at(93, 21), "Kb", nullptr, 0, true, Look::BoldLabel},
    {kMbUnit, "QRadioButton", at(12, 63), "Mb", nullptr, 0, true, Look::BoldLabel},
    {kGbUnit, "QRadioButton", at(94, 63), "Gb", nullptr, 0, true, Look::BoldLabel},
    {kAttributesGroup, "QGroupBox", at(483, 3, 255, 98), "File Attributes", nullptr, -1, true,
     Look::BoldLabel},
    {kArchiveBox, "QCheckBox", at(14, 31), "Archive", nullptr, 1, true, Look::BoldLabel},
    {kReadOnlyBox, "QCheckBox", at(123, 33), "Read Only", nullptr, 1, true, Look::BoldLabel},
    {kHiddenBox, "QCheckBox", at(14, 64), "Hidden", nullptr, 1, true, Look::BoldLabel},
    {kSystemBox, "QCheckBox", at(124, 64), "System", nullptr, 0, true, Look::BoldLabel},
    {kOverWriteBox, "QCheckBox", at(10, 71, 151, 22), "Over Write File", nullptr, 1, true,
     Look::BoldLabel},
    {kFillCharField, "QLineEdit", at(183, 72, 22, 25), "A", nullptr, -1, true, Look::Window},
    {kFillCharLabel, "QLabel", at(214, 73), "Fill Char", nullptr, -1, true, Look::BoldLabel},
    {kFileNameLabel, "QLabel", at(10, 119), "File Name", nullptr, -1, true, Look::BoldLabel},
    {kCountBytesLabel, "QLabel", at(101, 119), "Count Bytes", nullptr, -1, true, Look::BoldLabel},
    {kCounterLabel, "QLabel", at(208, 119), "0", nullptr, -1, true, Look::BoldLabel},
    {kHelpButton, "QPushButton", at(331, 116, 30, 28), "", "Help", -1, true, Look::Window},
    {kClearAllFilesButton, "QPushButton", at(365, 116, 30, 28), "", "Clear All Files", -1, true,
     Look::Window},
    {kStopButton, "QPushButton", at(400, 116, 73, 28), "STOP", "Stop ", -1, false, Look::Stop},
    {kCreateFileButton, "QPushButton", at(479, 116, 86, 28), "Create File",
     "Create File From File Name", -1, true, Look::Window},
    {kCreateFilesButton, "QPushButton", at(571, 116, 101, 28), "Create File(s)",
     "Create Files From List", -1, true, Look::Window},
    {kCloseButton, "QPushButton", at(676, 116, 64, 28), "Close", "Close Application", -1, true,
     Look::Window},
    {kFileNameField, "QLineEdit", at(7, 146, 674, 25), "", nullptr, -1, true, Look::Window},
    {kFolderButton, "QToolButton", at(684, 145, 26, 26), nullptr, "Directory To Make File", -1,
     true, Look::Window},
    {kAddToListButton, "QToolButton", at(718, 144, 27, 26), nullptr, "Add File Top List", -1, true,
     Look::Window},
};

// The caption as it is shown, without the marker of its Alt key.
QString textOf(QWidget* widget) {
    using window_common::withoutMnemonic;
    // Labels, buttons and group titles drop the mnemonic marker, while line edits and spin boxes
    // give their text as it is; any other kind answers an empty string.
    if (auto* label = qobject_cast<QLabel*>(widget)) return withoutMnemonic(label->text());
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return withoutMnemonic(button->text());
    if (auto* box = qobject_cast<QGroupBox*>(widget)) return withoutMnemonic(box->title());
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text();
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget)) return spin->text();
    return QString();
}

TEST_F(WindowTest, ControlsHaveTheirPlacesCaptionsHintsDefaultsAndFonts) {
    // Tahoma is checked only where it is installed, so the family check doesn't fail on systems
    // without it.
    const bool tahoma = QFontDatabase::hasFamily(QStringLiteral("Tahoma"));
    for (const ControlCase& c : kControls) {
        SCOPED_TRACE(c.name);
        auto* widget = control<QWidget>(c.name);
        ASSERT_NE(widget, nullptr);
        // Polishing applies the style before font and palette are read, so the values are those
        // the control will draw with.
        widget->ensurePolished();
        // inherits() compares class names as strings, so "gui::Int64SpinBox" must match the
        // meta-object name with its namespace.
        EXPECT_TRUE(widget->inherits(c.kind)) << widget->metaObject()->className();
        EXPECT_EQ(widget->pos(), c.place.topLeft());
        if (!c.place.size().isEmpty()) {
            EXPECT_EQ(widget->size(), c.place.size());
        }
        if (c.text != nullptr) {
            EXPECT_EQ(textOf(widget), QString::fromUtf8(c.text));
        }
        // A control with no hint in the table must have an empty tooltip, not just any tooltip.
        EXPECT_EQ(widget->toolTip(), c.hint ? QString::fromUtf8(c.hint) : QString());
        if (c.checked >= 0) {
            EXPECT_EQ(qobject_cast<QAbstractButton*>(widget)->isChecked(), c.checked == 1);
        }
        EXPECT_EQ(widget->isEnabled(), c.enabled);

        const QFont font = widget->font();
        // Worked through: BoldLabel gives 17, Stop gives 15, and Window gives 14.
        const int pixels = c.look == Look::BoldLabel ? 17 : c.look == Look::Stop ? 15 : 14;
        EXPECT_EQ(font.pixelSize(), pixels);
        EXPECT_EQ(font.bold(), c.look != Look::Window);
        if (tahoma) {
            EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Tahoma"));
        }
        if (c.look == Look::Stop) {
            EXPECT_EQ(widget->palette().color(QPalette::Active, QPalette::ButtonText),
                      QColor(Qt::red));
        }
        // Any button whose text is empty, as Help and Clear All Files are, must draw an icon at
        // 16×16.
        auto* button = qobject_cast<QAbstractButton*>(widget);
        if (button && button->text().isEmpty()) {
            EXPECT_FALSE(button->icon().pixmap(16, 16).isNull()) << "glyph missing";
        }
    }
    // The fill character field takes a single character.
    EXPECT_EQ(control<QLineEdit>(kFillCharField)->maxLength(), 1);
}

TEST_F(WindowTest, HintsShowInBoldTahoma) {
    auto* button = control<QWidget>(kCreateFileButton);
    // The tip is shown directly rather than by hovering. It is then found among the top-level
    // widgets by its Qt class name QTipLabel, keeping the last visible one.
    QToolTip::showText(button->mapToGlobal(QPoint(5, 5)), button->toolTip(), button);
    QWidget* tip = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->inherits("QTipLabel") && widget->isVisible()) tip = widget;
    }
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(qobject_cast<QLabel*>(tip)->text(), QStringLiteral("Create File From File Name"));
    EXPECT_TRUE(tip->font().bold());
    EXPECT_EQ(tip->font().pixelSize(), 17);
    QToolTip::hideText();
}

TEST_F(WindowTest, TitleCarriesTheFourPartVersion) {
    const QString version = QStringLiteral(FILLFORGE_TEST_VERSION);
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$")).match(version).hasMatch())
        << version.toStdString();
    // Five spaces separate the name from "Ver".
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Fillforges     Ver ") + version);
}

// Each case opens a fresh window for one program path and checks where the list lands. The cases
// expect the last extension to be replaced by .ini, so fill.forge.bin gives fill.forge.ini and
// fillforge gives fillforge.ini.
TEST_F(WindowTest, StartsIdleWithTheListFileBesideTheProgram) {
    const std::string config = folder.file("config");
    const struct {
        std::string program;
        std::string iniPath;
    } cases[] = {
        {folder.file("fillforge"), folder.file("fillforge.ini")},
        {folder.file("fill.forge.bin"), folder.file("fill.forge.ini")},
        // A folder the list cannot be written to sends it to the configuration folder.
        {folder.file("missing/fillforge"), config + "/fillforge.ini"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        // Set before openWindow so that the new window takes this path.
        programPath = c.program;
        openWindow(fixedDrive);
        EXPECT_EQ(window->state().IniPath, c.iniPath);
        EXPECT_EQ(window->state().RequestedAmount, 1);
        EXPECT_EQ(window->state().HighlightIndex, -1);
        EXPECT_FALSE(window->state().StopRequested);
        EXPECT_TRUE(idle());
    }
}

TEST_F(WindowTest, FrameHasItsPanelsListAndStatusBar) {
    EXPECT_EQ(window->size(), QSize(747, 484));
    // Equal minimum and maximum keep the frame from being resized.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_EQ(control<QWidget>(kInputPanel)->geometry(), QRect(0, 0, 747, 85));
    EXPECT_EQ(control<QWidget>(kLogoImage)->size(), QSize(138, 86));
    EXPECT_EQ(control<QWidget>(kBanner)->geometry(), QRect(199, 0, 430, 85));
    QFont banner = control<QWidget>(kBanner)->font();
    EXPECT_TRUE(banner.bold());
    EXPECT_EQ(banner.pixelSize(), 35);
    EXPECT_EQ(banner.family(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(control<QWidget>(kMountPanel)->geometry(), QRect(0, 85, 747, 178));

    auto* list = control<QTreeWidget>(kFileList);
    auto* bar = control<QStatusBar>(kStatusBar);
    // The list fills the space between the mount panel and the status bar: 484 − 263 − 19 = 202
    // pixels high.
    EXPECT_EQ(list->geometry(), QRect(0, 263, 747, 484 - 263 - 19));
    EXPECT_EQ(bar->geometry(), QRect(0, 465, 747, 19));
    const QStringList headers = {"File(s)", "File Size", "S", "Attributes"};
    const int widths[] = {458, 131, 26, 98};
    ASSERT_EQ(list->columnCount(), 4);
    for (int column = 0; column < 4; ++column) {
        EXPECT_EQ(list->headerItem()->text(column), headers[column]);
        EXPECT_EQ(list->columnWidth(column), widths[column]);
    }
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(list->contextMenuPolicy(), Qt::CustomContextMenu);
    EXPECT_FALSE(list->rootIsDecorated());

    auto* panel0 = control<QLabel>(kStatusPanel0);
    auto* panel1 = control<QWidget>(kStatusPanel1);
    EXPECT_EQ(panel0->text(), QStringLiteral("Progress"));
    EXPECT_EQ(panel0->width(), 50);
    auto* progress = control<QProgressBar>(kProgressBar);
    EXPECT_EQ(progress->parentWidget(), bar);
    EXPECT_TRUE(progress->isVisible());
    const QRect rect = panel1->geometry();
    // The progress bar lies over status panel 1, 15 pixels narrower on its right side.
    EXPECT_EQ(progress->geometry(),
              QRect(rect.left(), rect.top(), rect.width() - 15, rect.height()));
    EXPECT_GT(rect.left(), panel0->geometry().right());
    EXPECT_EQ(progress->value(), 0);
}

// The signals process shows as ignored in /proc/<pid>/status, as a mask; 0 when unreadable.
unsigned long long ignoredSignalsOf(pid_t process) {
    // Reads the SigIgn line, whose hexadecimal mask has bit n−1 set when signal n is ignored.
    // substr(7) drops "SigIgn:", and stoull skips the whitespace before the digits.
    std::ifstream status("/proc/" + std::to_string(process) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("SigIgn:", 0) == 0) return std::stoull(line.substr(7), nullptr, 16);
    return 0;
}

// Names, sorted, in one text.
std::string sortedNames(QStringList names) {
    names.sort();
    return names.join(QLatin1Char(' ')).toStdString();
}

// The object names of the controls of a kind inside group, sorted, in one text.
template <typename Control>
std::string sortedNamesIn(const QWidget& group) {
    QStringList names;
    // findChildren searches the whole subtree, so controls nested deeper inside the group count
    // too.
    for (const Control* each : group.findChildren<Control*>()) names << each->objectName();
    return sortedNames(names);
}

// The window reads and sets its unit and attributes through core's field tables: every radio of
// File Size In and every check box of File Attributes must be named there, and nothing else, or
// a control added to the form would be one the commands never read.
TEST_F(WindowTest, TheFieldTablesNameEveryRadioAndCheckBoxOfTheUnitAndAttributeGroups) {
    // Both sides are sorted before they are compared, so the table order need not match the
    // form's. A name missing on either side, or a repeated one, makes the texts differ.
    QStringList units, attributes;
    for (const core::UnitControl& each : core::kUnitControls)
        units << QString::fromLatin1(each.name);
    for (const core::AttributeControl& each : core::kAttributeControls)
        attributes << QString::fromLatin1(each.name);

    EXPECT_EQ(sortedNamesIn<QRadioButton>(*control<QWidget>(kUnitGroup)), sortedNames(units));
    EXPECT_EQ(sortedNamesIn<QCheckBox>(*control<QWidget>(kAttributesGroup)),
              sortedNames(attributes));
}

// The flat glyph buttons show a frame of the selection blue, two pixels wide, while the keyboard
// is on them, and only then.
TEST_F(WindowTest, TheGlyphButtonTheKeyboardIsOnShowsAFocusFrame) {
    // The window is activated and waited for, so that setFocus gives keyboard focus at once rather
    // than when the window is next activated.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    const QColor focusBlue(0x31, 0x6a, 0xc5);
    const char* buttons[] = {kFolderButton, kAddToListButton, kDiskFreeSizeButton};
    for (const char* focused : buttons) {
        SCOPED_TRACE(focused);
        control<QToolButton>(focused)->setFocus(Qt::TabFocusReason);
        for (const char* name : buttons) {
            auto* button = control<QToolButton>(name);
            const QImage drawn = button->grab().toImage();
            // Pixel (1, mid-height) lies in the left edge of the two-pixel frame. It must be the
            // focus blue on the focused button and any other colour on the rest.
            EXPECT_EQ(drawn.pixelColor(1, button->height() / 2) == focusBlue, name == focused)
                << name;
        }
        // When FILLFORGE_GRAB_FOLDER is set, a picture of the whole window is kept for each
        // focused button.
        if (const char* grabFolder = std::getenv("FILLFORGE_GRAB_FOLDER"))
            window->grab().save(QString::fromLocal8Bit(grabFolder) + QStringLiteral("/focus_") +
                                QString::fromLatin1(focused) + QStringLiteral(".png"));
    }
}

// The real program, beside the build's others.
std::string fillforgeProgram() {
    // Goes three folders up from the test program, so a test at B/x/y/test gives B/fillforge;
    // value() relies on the path having been found.
    const std::filesystem::path test = platform::runningProgramPath().value();
    return (test.parent_path().parent_path().parent_path() / "fillforge").string();
}

// Started without a display it says so and how to give one, with status 1 and no core dump;
// --help and --version answer on the terminal with or without one.
TEST(FillforgeProgram, AnswersOnTheTerminalAndSaysWhenThereIsNoDisplay) {
    // output and errors are regular expressions that must be found in the whole stream, with
    // dot-all, as matched below.
    const struct {
        std::vector<std::string> arguments;
        std::vector<std::string> environment;
        int status;
        const char* output;  // a regular expression the whole output matches
        const char* errors;
    } cases[] = {
        {{}, {}, 1, "^$", "^fillforge: no display found\\.\n.*DISPLAY=:0 fillforge.*fillforge-cli"},
        {{"--version"}, {}, 0, "^fillforge " FILLFORGE_TEST_VERSION "\n$", "^$"},
        {{"--help"}, {}, 0, "^Usage: fillforge \\[--help\\] \\[--version\\].*--version", "^$"},
        {{"-h"}, {"QT_QPA_PLATFORM=offscreen"}, 0, "^Usage: fillforge", "^$"},
        // A display that is named but cannot be opened: Qt's reason, not its advice to reinstall.
        {{},
         {"DISPLAY=:99"},
         1,
         "^$",
         "^fillforge: the display cannot be opened: could not connect to display :99\n"
         ".*DISPLAY=:0 fillforge"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.empty() ? "no arguments" : c.arguments.front());
        test_support::TempFolder home;
        test_support::ChildOptions options;
        // Each case gets a fresh home and runtime folder, plus the case's own variables.
        options.environment = {"HOME=" + home.path(), "XDG_RUNTIME_DIR=" + home.path()};
        options.environment.insert(options.environment.end(), c.environment.begin(),
                                   c.environment.end());
        options.workingFolder = home.path();
        // Captured by value, so the lambda holds its own copy of the case's variables.
        const std::vector<std::string> named = c.environment;
        options.inChild = [named] {
            // DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM are removed unless the case sets them,
            // so the test's own display cannot reach the program; the -h case, for example, keeps
            // QT_QPA_PLATFORM=offscreen.
            for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
                const bool keep = std::any_of(named.begin(), named.end(), [&](const auto& e) {
                    return e.rfind(std::string(name) + "=", 0) == 0;
                });
                if (!keep) unsetenv(name);
            }
        };
        std::vector<std::string> argv{fillforgeProgram()};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());

        const test_support::ChildResult result = test_support::runChild(argv, options);

        // No ending signal means the program neither crashed nor dumped core, even where status 1
        // is expected.
        EXPECT_EQ(result.endSignal, 0) << result.errors;
        EXPECT_EQ(result.exitStatus, c.status) << result.errors;
        // Dot-all lets .* cross the newlines of the help and advice text, and ^ anchors each
        // pattern at the start of its stream.
        const auto dotAll = QRegularExpression::DotMatchesEverythingOption;
        EXPECT_TRUE(QString::fromStdString(result.output)
                        .contains(QRegularExpression(QString::fromLatin1(c.output), dotAll)))
            << result.output;
        EXPECT_TRUE(QString::fromStdString(result.errors)
                        .contains(QRegularExpression(QString::fromLatin1(c.errors), dotAll)))
            << result.errors;
    }
}

// The real program, started under a file-size limit (ulimit -f) as a shell starts it, makes a
// write past the limit an error it reports ("File too large") rather than the signal that would
// end it and lose the session: it ignores SIGXFSZ from its start. Ended by its pid once seen.
TEST(FillforgeProgram, StartedUnderAFileSizeLimitItIsNotEndedByAWritePastIt) {
    const std::string program = fillforgeProgram();
    test_support::TempFolder home;
    test_support::ChildOptions options;
    options.environment = {"QT_QPA_PLATFORM=offscreen", "HOME=" + home.path(),
                           "XDG_CONFIG_HOME=" + home.file("config"),
                           "XDG_DATA_HOME=" + home.file("data"),
                           "XDG_CACHE_HOME=" + home.file("cache")};
    options.workingFolder = home.path();
    // The child restores the default SIGXFSZ action, because an ignored disposition survives exec
    // and would make the check meaningless. It then sets a 4096-byte limit, as ulimit -f would.
    options.inChild = [] {
        signal(SIGXFSZ, SIG_DFL);
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
    };
    // The SigIgn bit for SIGXFSZ, since signal n is bit n−1.
    const unsigned long long fileSizeSignal = 1ULL << (SIGXFSZ - 1);
    bool ignored = false;
    int polls = 0;
    // Polled while the program runs. Once the bit shows, or after 10000 polls without it, the
    // program is ended with SIGTERM.
    options.whileRunning = [&](pid_t child) {
        ignored = (ignoredSignalsOf(child) & fileSizeSignal) != 0;
        if (!ignored && ++polls < 10000) return true;
        kill(child, SIGTERM);
        return false;
    };

    const test_support::ChildResult result = test_support::runChild({program}, options);

    EXPECT_TRUE(ignored) << "SIGXFSZ would end the program: " << result.errors;
    // A program that ended on its own, by a crash or an early exit, would show no SIGTERM here.
    EXPECT_EQ(result.endSignal, SIGTERM) << "the program ended before it was ended";
}

}  // namespace
// Each count is shown, and the label must stay in its place, clear of the Help button and wide
// enough for all its digits.
TEST_F(WindowTest, CountBytesShowsEveryDigitInItsOwnPlace) {
    auto* counter = control<QLabel>(kCounterLabel);
    const QRect place = counter->geometry();
    const QRect help = control<QWidget>(kHelpButton)->geometry();
    // The counts run from 4 digits (5120) through 13 (1 << 40 = 1099511627776) to 19 (the int64
    // maximum, 9223372036854775807). They end on 0 for the font check after the loop.
    for (const std::int64_t count :
         {std::int64_t{5120}, std::int64_t{999999999999}, std::int64_t{1} << 40,
          std::numeric_limits<std::int64_t>::max(), std::int64_t{0}}) {
        SCOPED_TRACE(count);
        window->showCounter(count);
        window->setRunning(false);  // shows the last value at once

        const QString text = QString::number(count);
        EXPECT_EQ(counter->text(), text);
        EXPECT_EQ(counter->geometry(), place);
        EXPECT_FALSE(counter->geometry().intersects(help));
        // With the label's place fixed, a long count can fit only through the font it is drawn in.
        // The text is compared whole, so no digit may be cut or elided.
        EXPECT_LE(QFontMetrics(counter->font()).horizontalAdvance(text),
                  counter->contentsRect().width())
            << "every digit is visible";
        // FILLFORGE_GRAB_FOLDER keeps a picture of the window with each count.
        if (const char* grabFolder = std::getenv("FILLFORGE_GRAB_FOLDER"))
            window->grab().save(QString::fromLocal8Bit(grabFolder) +
                                QStringLiteral("/count_bytes_%1.png").arg(text.size()));
    }
    // A short number has the label's own font again.
    EXPECT_EQ(counter->font().pixelSize(), control<QLabel>(kCountBytesLabel)->font().pixelSize());
}

}  // namespace ui_test
