#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>
#include <optional>
#include <vector>

#include "core/list/file_list_rows.h"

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

    // What a row's item holds, read from it once: a batch reads each row several times (its
    // file, its attributes, the rows still to make), and reading the items again and again was
    // most of what the window added to a run of small files. The view's model tells of every
    // change to the items, and what changed is read again.
    struct KnownRow {
        core::RowId id = 0;
        std::optional<core::FileEntry> entry;  // read when first asked for
    };
    // The row at index, which must be one.
    const KnownRow& known(int index) const;
    // Forgets what is known: the rows came, went or moved.
    void forgetRows() { m_rowsKnown = false; }
    // Forgets the entries of rows first to last: their items changed.
    void forgetEntries(int first, int last);

    void drawNow();
    // True when row index is at least partly in the view's visible rows.
    bool inView(int index) const;

    QTreeWidget& m_view;
    std::function<int()> m_highlightIndex;
    int m_drawnHighlight = -1;             // as of the last drawNow()
    std::vector<int> m_paintedHighlights;  // rows drawn light green since then
    mutable core::RowId m_nextId = 1;
    mutable std::vector<KnownRow> m_known;  // one for each row while m_rowsKnown
    mutable bool m_rowsKnown = false;
    QElapsedTimer m_sinceDrawn;
    QTimer m_drawLater;
    // Holds the connections to the view's model, so that they end with this object.
    QObject m_modelWatch;
};

}  // namespace gui
