/*
 * A list delegate that paints each row's background as core::rowBackground picks it and reports
 * each painted highlight through a callback. It lets only the first column be edited, with a
 * filtered line edit. It also shows hidden characters as <U+XXXX>, both in the cell text and in
 * the first column's tool tip.
 */
#include "ui/row_highlight_delegate.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPainter>
#include <QToolTip>

#include "core/common/name_characters.h"
#include "core/list/list_commands.h"
#include "ui/name_input_filter.h"

namespace gui {
namespace {

// A colour value of the form 0x00BBGGRR, as the list's colours are given.
QColor colourOfValue(std::uint32_t value) {
    // Red is the low byte: 0x00336699 gives red 0x99, green 0x66, blue 0x33.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

}  // namespace

RowHighlightDelegate::RowHighlightDelegate(std::function<int()> highlightIndex, QObject* parent,
                                           std::function<void(int)> highlightPainted)
    : QStyledItemDelegate(parent),
      m_highlightIndex(std::move(highlightIndex)),
      m_highlightPainted(std::move(highlightPainted)) {}

void RowHighlightDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    // The highlight index is read at each paint, so a change shows at the next repaint without a
    // new delegate.
    switch (core::rowBackground(index.row(), m_highlightIndex())) {
        case core::RowBackground::Highlight:
            painter->fillRect(option.rect, colourOfValue(core::kHighlightColour));
            // The callback is optional; an empty one is skipped.
            if (m_highlightPainted) m_highlightPainted(index.row());
            break;
        case core::RowBackground::Window:
            painter->fillRect(option.rect, option.palette.color(QPalette::Base));
            break;
        // Default leaves the background to the base class's paint below.
        case core::RowBackground::Default:
            break;
    }
    QStyledItemDelegate::paint(painter, option, index);
}

QWidget* RowHighlightDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                            const QModelIndex& index) const {
    // Returning no editor keeps every other column read-only.
    if (index.column() != 0) return nullptr;
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    // The filter is a child of the editor and is destroyed with it.
    if (auto* line = qobject_cast<QLineEdit*>(editor)) NameInputFilter::install(*line);
    return editor;
}

QString RowHighlightDelegate::displayText(const QVariant& value, const QLocale& locale) const {
    return visibleText(QStyledItemDelegate::displayText(value, locale));
}

bool RowHighlightDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                     const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() != QEvent::ToolTip || index.column() != 0)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    // The whole path: the column shows its middle cut out when it is long.
    QToolTip::showText(event->globalPos(), visibleText(index.data().toString()), view,
                       view->visualRect(index));
    // Returning true tells the view that the tool tip has been handled.
    return true;
}

QString RowHighlightDelegate::visibleText(const QString& text) {
    QString shown;
    // toUcs4 joins surrogate pairs, so a character outside the Basic Multilingual Plane is tested
    // and printed as one code point.
    for (const char32_t c : text.toUcs4()) {
        if (core::isHiddenCharacter(c)) {
            // The code point is written in hex, padded to four digits and upper-cased: a hidden
            // character with the code 0xab shows as <U+00AB>.
            shown += QStringLiteral("<U+%1>")
                         .arg(static_cast<uint>(c), 4, 16, QLatin1Char('0'))
                         .toUpper();
        } else {
            shown += QString::fromUcs4(&c, 1);
        }
    }
    return shown;
}

}  // namespace gui
