// The Designer forms of both windows hold the captions and hints of core's table, and only those:
// a caption changed in a form and not in the table (or the other way round) fails here, so the
// Qt windows and any other front end drawn from the table show the same texts.
#include "core/forms/window_captions.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QXmlStreamReader>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/ui/designer_forms.h"

namespace ui_test {
namespace {

struct Texts {
    std::optional<std::string> caption;
    std::optional<std::string> hint;
};

struct FormTexts {
    std::map<std::string, Texts> controls;  // by the control's name
    std::vector<std::string> columns;       // of a tree's headings, in order
};

std::optional<std::string> textOf(const char* text) {
    return text ? std::optional<std::string>(text) : std::nullopt;
}

// Every caption (a text, a title, a window title) and hint a .ui file gives its controls.
FormTexts textsOfForm(const QString& resource) {
    QFile file(resource);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << resource.toStdString();
    QXmlStreamReader xml(&file);
    FormTexts form;
    std::vector<std::string> widgets;
    QString property;
    bool inColumn = false;
    while (!xml.atEnd()) {
        xml.readNext();
        const QStringView element = xml.name();
        if (xml.isStartElement()) {
            if (element == u"widget") {
                widgets.push_back(
                    xml.attributes().value(QLatin1String("name")).toString().toStdString());
            } else if (element == u"column") {
                inColumn = true;
            } else if (element == u"property") {
                property = xml.attributes().value(QLatin1String("name")).toString();
            } else if (element == u"string" && !widgets.empty()) {
                const std::string text = xml.readElementText().toStdString();
                if (inColumn) {
                    if (property == u"text") form.columns.push_back(text);
                } else if (property == u"text" || property == u"title" ||
                           property == u"windowTitle") {
                    form.controls[widgets.back()].caption = text;
                } else if (property == u"toolTip") {
                    form.controls[widgets.back()].hint = text;
                }
            }
        } else if (xml.isEndElement()) {
            if (element == u"widget") widgets.pop_back();
            if (element == u"column") inColumn = false;
            if (element == u"property") property.clear();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return form;
}

TEST(WindowCaptions, EachFormHoldsTheCaptionsAndHintsOfTheTableAndNoOthers) {
    for (const DesignerForm& f : kDesignerForms) {
        SCOPED_TRACE(f.resource);
        const FormTexts form = textsOfForm(QString::fromLatin1(f.resource));
        ASSERT_FALSE(form.controls.empty());
        for (const auto& [name, texts] : form.controls) {
            SCOPED_TRACE(name);
            const core::ControlCaption* entry = nullptr;
            for (const core::ControlCaption& each : core::kControlCaptions)
                if (each.form == f.form && name == each.control) entry = &each;
            ASSERT_NE(entry, nullptr) << "a caption or hint in the form that the table lacks";
            EXPECT_TRUE(entry->inForm);
            EXPECT_EQ(texts.caption, textOf(entry->caption));
            EXPECT_EQ(texts.hint, textOf(entry->hint));
        }
        for (const core::ControlCaption& each : core::kControlCaptions) {
            if (each.form != f.form || !each.inForm) continue;
            EXPECT_TRUE(form.controls.count(each.control))
                << each.control << ": in the table, but the form gives it no caption or hint";
        }
        if (f.form == core::CaptionForm::Main) {
            EXPECT_EQ(form.columns, std::vector<std::string>(core::kFileListColumns.begin(),
                                                             core::kFileListColumns.end()));
        }
    }
}

}  // namespace
}  // namespace ui_test
