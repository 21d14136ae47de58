#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <functional>
#include <vector>

#include "core/file_list_rows.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace gui {

// The file list's rows as they live in ListView1: the caption in column 0 with the row's check
// box, then the amount, the unit letter and the attribute letters.
class ListViewRows : public core::FileListRows {
public:
    // highlightIndex answers the highlighted row (-1 for none), as the view's delegate draws it;
    // without it every repaint() draws the whole list.
    explicit ListViewRows(QTreeWidget& view, std::function<int()> highlightIndex = {});

    int rowCount() const override;
    core::RowId rowId(int index) const override;
    int indexOfRow(core::RowId id, int hint) const override;
    core::FileEntry row(int index) const override;
    int findCaption(const std::string& caption) const override;
    void appendRow(const core::FileEntry& entry) override;
    void removeRow(int index) override;
    void clear() override;
    std::vector<int> selectedRows() const override;
    // Draws the list again with its rows and highlight as they are when it is drawn, at most
    // every kRepaintIntervalMs: a batch of small files moves the highlight after each file, and
    // drawing the list each time took most of such a run. A call within the interval is drawn
    // when the interval ends. A highlight that moves between rows out of sight draws nothing.
    void repaint() override;
    static constexpr int kRepaintIntervalMs = 30;
    // The view's delegate drew row index in the highlight's colour: it is drawn again when the
    // highlight moves on, wherever the highlight is then.
    void highlightPainted(int index);

    // Replaces every row at once (used at start-up, so the list is built in one go).
    void setRows(const std::vector<core::FileEntry>& entries);
    std::vector<core::FileEntry> rows() const;

private:
    QTreeWidgetItem* makeItem(const core::FileEntry& entry) const;

    void drawNow();
    // True when row index is at least partly in the view's visible rows.
    bool inView(int index) const;

    QTreeWidget& m_view;
    std::function<int()> m_highlightIndex;
    int m_drawnHighlight = -1;             // as of the last drawNow()
    std::vector<int> m_paintedHighlights;  // rows drawn light green since then
    mutable core::RowId m_nextId = 1;
    QElapsedTimer m_sinceDrawn;
    QTimer m_drawLater;
};

}  // namespace gui
