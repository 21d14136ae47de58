/*
 * Derives accessible names from visible captions. withoutMnemonic drops the ampersand markers, and
 * nameControlsForScreenReaders walks the window's descendants twice: first naming label buddies,
 * then copying hints into descriptions and naming buttons and group boxes. nameIfNameless never
 * overwrites a name, so the first name given to a control stands.
 */
#include "window_common/accessible_names.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace window_common {
namespace {

void nameIfNameless(QWidget& control, const QString& name) {
    if (control.accessibleName().isEmpty() && !name.isEmpty()) control.setAccessibleName(name);
}

}  // namespace

QString withoutMnemonic(const QString& caption) {
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // An "&" is dropped and the character after it kept, so "&&" yields one "&" and "File
        // &Name" yields "File Name". A final "&" with nothing after it is kept.
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) ++i;
        shown += caption[i];
    }
    return shown;
}

void nameControlsForScreenReaders(QWidget& window) {
    // Buddies first: their labels' captions are the names the fields are known by.
    for (QLabel* label : window.findChildren<QLabel*>()) {
        QWidget* buddy = label->buddy();
        if (buddy == nullptr) continue;
        const QString name = withoutMnemonic(label->text());
        nameIfNameless(*buddy, name);
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(buddy)) {
            // The spin box's edit is a control of its own in the accessible tree.
            if (auto* edit = spin->findChild<QLineEdit*>()) nameIfNameless(*edit, name);
        }
    }
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (control->accessibleDescription().isEmpty() && !control->toolTip().isEmpty())
            control->setAccessibleDescription(control->toolTip());
        if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            // A button without a caption, such as a glyph button, is named by its trimmed hint; if
            // that is empty too, it stays nameless.
            nameIfNameless(*button, button->text().isEmpty() ? button->toolTip().trimmed()
                                                             : withoutMnemonic(button->text()));
        } else if (auto* box = qobject_cast<QGroupBox*>(control)) {
            nameIfNameless(*box, withoutMnemonic(box->title()));
        }
    }
}

}  // namespace window_common
