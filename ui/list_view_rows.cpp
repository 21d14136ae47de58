#include "ui/list_view_rows.h"

#include <QTreeWidget>
#include <algorithm>
#include <utility>

#include "core/common/name_characters.h"

namespace gui {
namespace {

enum Column { Caption = 0, Amount = 1, Unit = 2, Attributes = 3 };

// Where a row keeps its identity.
constexpr int kRowIdRole = Qt::UserRole + 1;

core::RowId idOf(const QTreeWidgetItem* item) {
    return item ? item->data(Caption, kRowIdRole).toULongLong() : 0;
}

QString text(const std::string& value) { return QString::fromStdString(value); }

}  // namespace

ListViewRows::ListViewRows(QTreeWidget& view, std::function<int()> highlightIndex)
    : m_view(view), m_highlightIndex(std::move(highlightIndex)) {
    m_drawLater.setSingleShot(true);
    QObject::connect(&m_drawLater, &QTimer::timeout, &m_view, [this] { drawNow(); });

    const QAbstractItemModel* model = m_view.model();
    QObject::connect(model, &QAbstractItemModel::dataChanged, &m_modelWatch,
                     [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                         if (!topLeft.parent().isValid())
                             forgetEntries(topLeft.row(), bottomRight.row());
                     });
    const auto forget = [this] { forgetRows(); };
    QObject::connect(model, &QAbstractItemModel::rowsInserted, &m_modelWatch, forget);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, &m_modelWatch, forget);
    QObject::connect(model, &QAbstractItemModel::rowsMoved, &m_modelWatch, forget);
    QObject::connect(model, &QAbstractItemModel::modelReset, &m_modelWatch, forget);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, &m_modelWatch, forget);
}

int ListViewRows::rowCount() const { return m_view.topLevelItemCount(); }

const ListViewRows::KnownRow& ListViewRows::known(int index) const {
    if (!m_rowsKnown || m_known.size() != static_cast<std::size_t>(rowCount())) {
        m_known.assign(static_cast<std::size_t>(rowCount()), KnownRow{});
        for (int i = 0; i < rowCount(); ++i)
            m_known[static_cast<std::size_t>(i)].id = idOf(m_view.topLevelItem(i));
        m_rowsKnown = true;
    }
    return m_known[static_cast<std::size_t>(index)];
}

void ListViewRows::forgetEntries(int first, int last) {
    if (!m_rowsKnown) return;
    for (int i = std::max(first, 0); i <= last && i < static_cast<int>(m_known.size()); ++i)
        m_known[static_cast<std::size_t>(i)].entry.reset();
}

core::RowId ListViewRows::rowId(int index) const {
    return index >= 0 && index < rowCount() ? known(index).id : 0;
}

int ListViewRows::indexOfRow(core::RowId id, int hint) const {
    // Rows move only when rows before them go, so look where it was and just above first.
    for (const int near : {hint, hint - 1})
        if (near >= 0 && near < rowCount() && known(near).id == id) return near;
    for (int i = 0; i < rowCount(); ++i)
        if (known(i).id == id) return i;
    return -1;
}

core::FileEntry ListViewRows::row(int index) const {
    if (index < 0 || index >= rowCount()) return {};
    const KnownRow& seen = known(index);
    if (!seen.entry) {
        const QTreeWidgetItem* item = m_view.topLevelItem(index);
        m_known[static_cast<std::size_t>(index)].entry =
            core::FileEntry{item->text(Caption).toStdString(), item->text(Amount).toStdString(),
                            item->text(Unit).toStdString(), item->text(Attributes).toStdString(),
                            item->checkState(Caption) == Qt::Checked};
    }
    return *seen.entry;
}

int ListViewRows::findCaption(const std::string& caption) const {
    // Whole caption, case-insensitive, first match from the top.
    const QList<QTreeWidgetItem*> found =
        m_view.findItems(text(caption), Qt::MatchFixedString, Caption);
    int first = -1;
    for (QTreeWidgetItem* item : found) {
        const int index = m_view.indexOfTopLevelItem(item);
        if (index >= 0 && (first < 0 || index < first)) first = index;
    }
    return first;
}

QTreeWidgetItem* ListViewRows::makeItem(const core::FileEntry& entry) const {
    // A caption holds what typing a name leaves of it, however the list file spelt it: a row
    // must not make a file whose name has a tab or a line break in it.
    auto* item = new QTreeWidgetItem(QStringList{text(core::withoutControlCharacters(entry.path)),
                                                 text(entry.amountText), text(entry.unitLetter),
                                                 text(entry.attributeLetters)});
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable |
                   Qt::ItemIsEditable | Qt::ItemNeverHasChildren);
    item->setCheckState(Caption, entry.checked ? Qt::Checked : Qt::Unchecked);
    item->setData(Caption, kRowIdRole, QVariant::fromValue<qulonglong>(m_nextId++));
    return item;
}

void ListViewRows::appendRow(const core::FileEntry& entry) {
    m_view.addTopLevelItem(makeItem(entry));
}

void ListViewRows::removeRow(int index) { delete m_view.takeTopLevelItem(index); }

void ListViewRows::clear() { m_view.clear(); }

std::vector<int> ListViewRows::selectedRows() const {
    std::vector<int> selected;
    for (int i = 0; i < rowCount(); ++i)
        if (m_view.topLevelItem(i)->isSelected()) selected.push_back(i);
    return selected;
}

void ListViewRows::repaint() {
    if (!m_sinceDrawn.isValid() || m_sinceDrawn.elapsed() >= kRepaintIntervalMs) {
        drawNow();
        return;
    }
    if (!m_drawLater.isActive())
        m_drawLater.start(kRepaintIntervalMs - static_cast<int>(m_sinceDrawn.elapsed()));
}

void ListViewRows::drawNow() {
    m_drawLater.stop();
    m_sinceDrawn.start();
    const int highlight = m_highlightIndex ? m_highlightIndex() : -1;
    // A highlight that comes or goes changes the ground of every row ("Repaint List" draws the
    // whole list). One that moves from row to row changes the rows drawn light green and the row
    // it reaches: in a long batch these are soon past the rows in view, and drawing the list for
    // each file then showed nothing new.
    const bool movedBetweenRows = highlight >= 0 && m_drawnHighlight >= 0;
    m_drawnHighlight = highlight;
    if (m_highlightIndex && movedBetweenRows && !inView(highlight) &&
        std::none_of(m_paintedHighlights.begin(), m_paintedHighlights.end(),
                     [this](int index) { return inView(index); }))
        return;
    // The whole view, so that whatever is drawn shows the highlight of the moment of drawing.
    m_paintedHighlights.clear();
    m_view.viewport()->update();
}

void ListViewRows::highlightPainted(int index) {
    if (std::find(m_paintedHighlights.begin(), m_paintedHighlights.end(), index) ==
        m_paintedHighlights.end())
        m_paintedHighlights.push_back(index);
}

bool ListViewRows::inView(int index) const {
    if (index < 0 || index >= rowCount()) return false;
    const QModelIndex top = m_view.indexAt(QPoint(0, 0));
    if (!top.isValid()) return false;  // no row in view
    const QModelIndex bottom = m_view.indexAt(QPoint(0, m_view.viewport()->height() - 1));
    return index >= top.row() && index <= (bottom.isValid() ? bottom.row() : rowCount() - 1);
}

void ListViewRows::setRows(const std::vector<core::FileEntry>& entries) {
    m_view.clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(entries.size()));
    for (const core::FileEntry& entry : entries) items.append(makeItem(entry));
    m_view.addTopLevelItems(items);
}

std::vector<core::FileEntry> ListViewRows::rows() const {
    std::vector<core::FileEntry> entries;
    entries.reserve(static_cast<std::size_t>(rowCount()));
    for (int i = 0; i < rowCount(); ++i) entries.push_back(row(i));
    return entries;
}

}  // namespace gui
