// The Designer forms of both windows place their controls where core's table does, and the table
// has no control the forms lack: a window drawn from the table (the one for Windows) then matches
// the Qt one.
#include "core/forms/window_places.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QXmlStreamReader>
#include <map>
#include <string>
#include <vector>

#include "tests/ui/designer_forms.h"

namespace ui_test {
namespace {

// One widget's place as the test compares it; the defaulted == compares the parent and all four
// numbers, so one differing value fails the match with the table row.
struct FormPlace {
    std::string parent;  // empty for the window itself
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const FormPlace&) const = default;
};

// The geometry a .ui file gives each widget, by name, with the widget it lies in.
std::map<std::string, FormPlace> placesOfForm(const QString& resource) {
    QFile file(resource);
    // EXPECT rather than ASSERT records the failure with the resource's path but lets the parse
    // run.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << resource.toStdString();
    QXmlStreamReader xml(&file);
    std::map<std::string, FormPlace> places;
    // Stack of the names of open <widget> elements, innermost last, so its next-to-last entry is
    // the widget that holds the one being read.
    std::vector<std::string> widgets;
    // True only inside a <property name="geometry">, so x, y, width and height elements under
    // other properties are not taken.
    bool inGeometry = false;
    // Carries x, y and width across elements; it is stored only when height is read, so height
    // must be the rect's last element.
    FormPlace place;
    while (!xml.atEnd()) {
        xml.readNext();
        const QStringView element = xml.name();
        if (xml.isStartElement()) {
            if (element == u"widget") {
                widgets.push_back(
                    xml.attributes().value(QLatin1String("name")).toString().toStdString());
            } else if (element == u"property") {
                inGeometry = xml.attributes().value(QLatin1String("name")) == u"geometry";
            } else if (inGeometry && !widgets.empty() &&
                       (element == u"x" || element == u"y" || element == u"width" ||
                        element == u"height")) {
                // readElementText consumes the element through its end tag, so the loop never sees
                // that end element; a value that is not a number reads as 0.
                const int value = xml.readElementText().toInt();
                if (element == u"x") place.left = value;
                if (element == u"y") place.top = value;
                if (element == u"width") place.width = value;
                if (element == u"height") {
                    place.height = value;
                    // With the stack {"A", "B", "C"}, C's parent is "B"; the window itself, alone
                    // on the stack, gets "".
                    place.parent = widgets.size() > 1 ? widgets[widgets.size() - 2] : "";
                    places[widgets.back()] = place;
                }
            }
        } else if (xml.isEndElement()) {
            // Popping on each </widget> keeps the stack equal to the nesting, so later siblings
            // get the right parent.
            if (element == u"widget") widgets.pop_back();
            if (element == u"property") inGeometry = false;
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return places;
}

TEST(WindowPlaces, EachFormPlacesItsControlsAsTheTableDoesAndHasNoOthers) {
    for (const DesignerForm& f : kDesignerForms) {
        SCOPED_TRACE(f.resource);
        std::map<std::string, FormPlace> inForm = placesOfForm(QString::fromLatin1(f.resource));
        ASSERT_FALSE(inForm.empty());
        // Each matched control is erased from inForm, so what is left after this loop is placed in
        // the form but missing from the table, and a control listed twice in the table fails the
        // second lookup.
        for (const core::ControlPlace& each : core::kControlPlaces) {
            if (each.form != f.form) continue;
            SCOPED_TRACE(each.control);
            const auto found = inForm.find(each.control);
            ASSERT_NE(found, inForm.end()) << "in the table, but not in the form";
            // A null parent in the table means the window itself, which placesOfForm records as
            // "".
            const FormPlace table{each.parent ? each.parent : "", each.left, each.top, each.width,
                                  each.height};
            EXPECT_EQ(found->second, table);
            inForm.erase(found);
        }
        for (const auto& [name, place] : inForm)
            ADD_FAILURE() << name << ": placed in the form, but not in the table";
    }
}

}  // namespace
}  // namespace ui_test
