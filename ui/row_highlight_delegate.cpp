#include "ui/row_highlight_delegate.h"

#include <QLineEdit>
#include <QPainter>

#include "core/list_commands.h"
#include "ui/name_input_filter.h"

namespace gui {
namespace {

// A colour value of the form 0x00BBGGRR, as the list's colours are given.
QColor colourOfValue(std::uint32_t value) {
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

}  // namespace

RowHighlightDelegate::RowHighlightDelegate(std::function<int()> highlightIndex, QObject* parent)
    : QStyledItemDelegate(parent), m_highlightIndex(std::move(highlightIndex)) {}

void RowHighlightDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    switch (core::rowBackground(index.row(), m_highlightIndex())) {
        case core::RowBackground::Highlight:
            painter->fillRect(option.rect, colourOfValue(core::kHighlightColour));
            break;
        case core::RowBackground::Window:
            painter->fillRect(option.rect, option.palette.color(QPalette::Base));
            break;
        case core::RowBackground::Default:
            break;
    }
    QStyledItemDelegate::paint(painter, option, index);
}

QWidget* RowHighlightDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                            const QModelIndex& index) const {
    if (index.column() != 0) return nullptr;
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) NameInputFilter::install(*line);
    return editor;
}

}  // namespace gui
