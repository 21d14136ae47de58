// Both windows under the desktop's colour scheme, light or dark: every text the windows draw on a
// ground of their own stays readable, measured as the contrast between the ground and the text
// in the window as it is drawn.
#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QListWidget>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "diskinfo/dialog/disk_info_dialog.h"
#include "diskinfo/dialog/drive_list_box.h"
#include "platform/volumes.h"
#include "tests/ui/control_names.h"
#include "tests/ui/window_fixture.h"
#include "ui/list_view_rows.h"

namespace ui_test {
namespace {

// A dark desktop scheme as qt6ct's "darker" and KDE's Breeze Dark give it: light text on dark
// grounds.
QPalette darkPalette() {
    QPalette dark;
    const QColor ground(0x42, 0x42, 0x42), text(0xe0, 0xe0, 0xe0), field(0x2b, 0x2b, 0x2b);
    dark.setColor(QPalette::Window, ground);
    dark.setColor(QPalette::WindowText, text);
    dark.setColor(QPalette::Base, field);
    dark.setColor(QPalette::AlternateBase, ground);
    dark.setColor(QPalette::Text, text);
    dark.setColor(QPalette::Button, ground);
    dark.setColor(QPalette::ButtonText, text);
    dark.setColor(QPalette::Highlight, QColor(0x12, 0x88, 0x8e));
    dark.setColor(QPalette::HighlightedText, QColor(0xf0, 0xf0, 0xf0));
    return dark;
}

// WCAG's relative luminance and contrast ratio: 1 for one colour, 21 for black on white.
double luminance(QRgb colour) {
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour)) +
           0.0722 * linear(qBlue(colour));
}
double contrast(QRgb a, QRgb b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of the text in area of image: its ground is its most common colour, its text the
// colour that stands out most from that ground.
double textContrast(const QImage& image, const QRect& area) {
    std::map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) ++counts[image.pixel(x, y) | 0xff000000];
    const QRgb ground =
        std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
            return a.second < b.second;
        })->first;
    double most = 1;
    for (const auto& [colour, count] : counts) most = std::max(most, contrast(colour, ground));
    return most;
}

// Large text (WCAG's measure for it, which the bold captions are): 3 to 1 at least. Light text
// on the windows' light grounds comes to about 1.2.
constexpr double kReadable = 3.0;

struct Area {
    std::string what;
    QRect place;  // in the window
};

// A widget's place in its window, less inset pixels of frame on every side.
QRect placeIn(QWidget* window, QWidget* widget, int inset, QRect part = {}) {
    const QRect local = part.isNull() ? widget->rect() : part;
    return QRect(widget->mapTo(window, local.topLeft()), local.size())
        .adjusted(inset, inset, -inset, -inset);
}

void expectReadable(QWidget* window, const std::vector<Area>& areas, const char* grabName) {
    QApplication::processEvents();
    const QImage image = window->grab().toImage();
    if (const char* grabFolder = std::getenv("FILLFORGE_GRAB_FOLDER"))
        image.save(QString::fromLocal8Bit(grabFolder) + QLatin1Char('/') +
                   QString::fromLatin1(grabName));
    const double scale = image.width() / static_cast<double>(window->width());
    for (const Area& area : areas) {
        const QRect scaled(QPoint(static_cast<int>(area.place.left() * scale),
                                  static_cast<int>(area.place.top() * scale)),
                           area.place.size() * scale);
        EXPECT_GE(textContrast(image, scaled & image.rect()), kReadable) << area.what;
    }
}

struct Scheme {
    const char* name;
    bool dark;
};
void PrintTo(const Scheme& scheme, std::ostream* out) { *out << scheme.name; }

class ColourSchemeTest : public WindowTest, public testing::WithParamInterface<Scheme> {
protected:
    // Set before the window is made, as the desktop's scheme is.
    ColourSchemeTest() : m_palette(QApplication::palette()) {
        if (GetParam().dark) QApplication::setPalette(darkPalette());
    }
    ~ColourSchemeTest() override { QApplication::setPalette(m_palette); }

private:
    QPalette m_palette;
};

TEST_P(ColourSchemeTest, EveryTextOfTheMainWindowStandsOutFromItsGround) {
    control<QLineEdit>(kFileNameField)->setText(QStringLiteral("/home/user/fill.bin"));
    window->rows().setRows({{"/t/plain.bin", "5", "M", "ARH", true},
                            {"/t/selected.bin", "6", "K", "A", true},
                            {"/t/lit.bin", "7", "B", "", false}});
    window->state().HighlightIndex = 2;
    auto* list = control<QTreeWidget>(kFileList);
    list->topLevelItem(1)->setSelected(true);
    QWidget* form = window.get();

    std::vector<Area> areas;
    for (const char* name : {kFileSizeLabel, kFillCharLabel, kFileNameLabel, kCountBytesLabel,
                             kCounterLabel, kStatusPanel0})
        areas.push_back({name, placeIn(form, control<QWidget>(name), 0)});
    for (const char* name : {kFillCharField, kFileNameField})
        areas.push_back({name, placeIn(form, control<QWidget>(name), 2)});
    // The size field's own edit, without its arrows.
    areas.push_back({kFileSizeField,
                     placeIn(form, control<QWidget>(kFileSizeField)->findChild<QLineEdit*>(), 1)});
    // Away from the fields, whose cursor would count as text.
    control<QWidget>(kCloseButton)->setFocus();
    // Check boxes and radio buttons: their captions, right of the indicator.
    for (const char* name : {kBytesUnit, kKbUnit, kMbUnit, kGbUnit, kArchiveBox, kReadOnlyBox,
                             kHiddenBox, kSystemBox, kOverWriteBox}) {
        auto* box = control<QWidget>(name);
        areas.push_back({name, placeIn(form, box, 0, box->rect().adjusted(20, 0, 0, 0))});
    }
    for (const char* name : {kUnitGroup, kAttributesGroup}) {
        auto* group = control<QGroupBox>(name);
        areas.push_back({name, placeIn(form, group, 0, QRect(8, 0, 120, 18))});
    }
    for (const char* name : {kCreateFileButton, kCreateFilesButton, kCloseButton})
        areas.push_back({name, placeIn(form, control<QWidget>(name), 3)});

    QHeaderView* header = list->header();
    for (int column = 0; column < 4; ++column) {
        const QRect section(header->sectionViewportPosition(column), 0, header->sectionSize(column),
                            header->height());
        areas.push_back({"header section " + std::to_string(column),
                         placeIn(form, header->viewport(), 0, section.adjusted(2, 2, -3, -3))});
    }
    const char* rowNames[] = {"a plain row", "a selected row", "the light green row"};
    for (int row = 0; row < 3; ++row) {
        // The amount's column: no check box in it.
        const QRect cell = list->visualRect(list->model()->index(row, 1));
        areas.push_back({rowNames[row], placeIn(form, list->viewport(), 0, cell)});
    }
    expectReadable(form, areas, GetParam().dark ? "main_dark.png" : "main_default.png");
}

TEST_P(ColourSchemeTest, EveryTextOfDiskInfoStandsOutFromItsGround) {
    diskinfo::DiskProbe probe(platform::systemVolumes());
    diskinfo::TForm2 form(probe, platform::systemVolumes());
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    auto* drives = form.findChild<diskinfo::DriveListBox*>(QString::fromLatin1(kDriveList));
    ASSERT_NE(drives, nullptr);
    ASSERT_GT(drives->count(), 0);
    drives->setCurrentRow(0);  // and selected
    auto* memo = form.findChild<QPlainTextEdit*>(QString::fromLatin1(kDiskFiguresMemo));
    ASSERT_NE(memo, nullptr);

    std::vector<Area> areas = {{"the figures", placeIn(&form, memo->viewport(), 0)}};
    for (const char* button : {kDiskInfoOk, kDiskInfoCancel})
        areas.push_back({button, placeIn(&form, form.findChild<QPushButton*>(button), 3)});
    // Right of the icon, where the drive's name is: the chosen drive and, where there is one,
    // another.
    const char* rowNames[] = {"the chosen drive", "a drive"};
    for (int row = 0; row < std::min(2, drives->count()); ++row) {
        const QRect name = drives->visualItemRect(drives->item(row)).adjusted(24, 0, 0, 0) &
                           drives->viewport()->rect();
        areas.push_back({rowNames[row], placeIn(&form, drives->viewport(), 0, name)});
    }
    expectReadable(&form, areas, GetParam().dark ? "disk_info_dark.png" : "disk_info_default.png");
}

INSTANTIATE_TEST_SUITE_P(Schemes, ColourSchemeTest,
                         testing::Values(Scheme{"Default", false}, Scheme{"Dark", true}),
                         [](const testing::TestParamInfo<Scheme>& scheme) {
                             return std::string(scheme.param.name);
                         });

}  // namespace
}  // namespace ui_test
