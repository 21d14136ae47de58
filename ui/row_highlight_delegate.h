#pragma once

#include <QStyledItemDelegate>
#include <functional>

namespace gui {

// Draws ListView1's rows: the row at the highlight index in light green, the others in the plain
// window colour while a highlight is set. Characters that would hide or reorder a name are shown
// as their codes ("<U+202E>"); a caption's hint is the whole of it, however the column cuts it.
// Only the caption column can be edited in place, and a renamed caption holds no control
// characters (see NameInputFilter).
class RowHighlightDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    // highlightPainted, when given, is told of every row drawn in the highlight's colour.
    RowHighlightDelegate(std::function<int()> highlightIndex, QObject* parent,
                         std::function<void(int)> highlightPainted = {});

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    QString displayText(const QVariant& value, const QLocale& locale) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // text with every character core::isHiddenCharacter names written as "<U+XXXX>".
    static QString visibleText(const QString& text);

private:
    std::function<int()> m_highlightIndex;
    std::function<void(int)> m_highlightPainted;
};

}  // namespace gui
