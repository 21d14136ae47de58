// The main window's file list: its context menu, drawing, editing commands and Create File(s).
#include <QAbstractItemDelegate>
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTreeWidget>

#include "core/batch_command.h"
#include "core/checked_rows_size.h"
#include "core/list_commands.h"
#include "core/window_captions.h"
#include "ui/field_controls.h"
#include "ui/list_view_rows.h"
#include "ui/main_window.h"
#include "ui/row_highlight_delegate.h"
#include "ui_main_window.h"

namespace gui {
namespace {

// The width at the left of a row's caption that its check box and their margins take.
constexpr int kCheckBoxWidth = 22;

// The caption of the main window's control name, from core's table.
QString captionIn(const char* name) {
    return QString::fromUtf8(core::captionOf(core::CaptionForm::Main, name).caption);
}

}  // namespace

void TForm1::setUpFileList() {
    QTreeWidget* list = m_ui->ListView1;
    const auto highlightIndex = [this] { return m_state.HighlightIndex; };
    m_rows = std::make_unique<ListViewRows>(*list, highlightIndex);
    list->setItemDelegate(new RowHighlightDelegate(
        highlightIndex, list, [this](int index) { m_rows->highlightPainted(index); }));
    // A long path keeps its file name in view; its hint shows the whole of it.
    list->setTextElideMode(Qt::ElideMiddle);
    // Captions can be renamed in place; the delegate keeps the other columns read-only.
    list->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    list->viewport()->installEventFilter(this);

    m_popupMenu = new QMenu(this);
    m_popupMenu->setObjectName(QStringLiteral("PopupMenu1"));
    const auto addItem = [](QMenu* menu, const char* name, int tag) {
        QAction* action = menu->addAction(captionIn(name));
        action->setObjectName(QString::fromLatin1(name));
        action->setData(tag);
        return action;
    };
    QAction* deleteFile = addItem(m_popupMenu, "DeleteFile1", 0);
    // Delete in the list is the menu's "Delete File" (not in a rename, whose editor has the key).
    deleteFile->setShortcut(QKeySequence::Delete);
    deleteFile->setShortcutContext(Qt::WidgetShortcut);
    list->addAction(deleteFile);
    addItem(m_popupMenu, "RepainList1", 0);
    QMenu* duplicates = m_popupMenu->addMenu(captionIn("DuplicateSelected1"));
    duplicates->setObjectName(QStringLiteral("DuplicateSelected1"));
    for (int tag = 0; tag < static_cast<int>(core::kDuplicateItems.size()); ++tag)
        addItem(duplicates, core::kDuplicateItems[static_cast<std::size_t>(tag)], tag);
}

void TForm1::commitOpenRename() {
    QTreeWidget* list = m_ui->ListView1;
    const QModelIndex index = list->currentIndex();
    // indexWidget answers the open editor of an index too.
    QWidget* editor = index.isValid() ? list->indexWidget(index) : nullptr;
    if (editor == nullptr) {
        return;
    }
    QAbstractItemDelegate* delegate = list->itemDelegateForIndex(index);
    emit delegate->commitData(editor);
    emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void TForm1::ListView1ContextPopup(const QPoint& position) {
    m_popupMenu->popup(m_ui->ListView1->viewport()->mapToGlobal(position));
}

void TForm1::FlatSpeedButton2Click() {
    core::addEntry(
        *m_rows, m_state,
        core::entryFromFields(m_ui->FlatEdit2->text().toStdString(), m_state.RequestedAmount,
                              selectedUnit(), checkedAttributes()));
}

bool TForm1::clickOnOneOfSelectedRows(QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease && m_swallowListRelease) {
        m_swallowListRelease = false;
        return true;
    }
    if (event->type() != QEvent::MouseButtonPress) return false;
    const auto* press = static_cast<QMouseEvent*>(event);
    if (press->button() != Qt::LeftButton || press->modifiers() != Qt::NoModifier) return false;
    QTreeWidget* list = m_ui->ListView1;
    QTreeWidgetItem* item = list->itemAt(press->position().toPoint());
    if (item == nullptr || !item->isSelected() || list->selectedItems().size() < 2) return false;
    // The row's check box, at the left of its caption, keeps its own click.
    const QModelIndex index = list->indexAt(press->position().toPoint());
    if (index.column() == 0 &&
        press->position().x() < list->visualRect(index).left() + kCheckBoxWidth)
        return false;
    commitOpenRename();
    const bool alreadyCurrent = list->currentItem() == item;
    list->selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // A row that became current is loaded by the list's own signal.
    if (alreadyCurrent) ListView1Click();
    m_swallowListRelease = true;
    return true;
}

void TForm1::ListView1Click() {
    const std::vector<int> selected = m_rows->selectedRows();
    if (selected.empty()) {
        return;
    }
    // The row clicked or moved to; the first selected one when that is not selected.
    QTreeWidgetItem* current = m_ui->ListView1->currentItem();
    const int currentRow = current && current->isSelected()
                               ? m_ui->ListView1->indexOfTopLevelItem(current)
                               : selected.front();
    const core::FieldsOfEntry fields = core::fieldsOfEntry(m_rows->row(currentRow));
    m_ui->FlatEdit2->setText(QString::fromStdString(fields.path));
    if (!fields.amount) {
        m_dialogs->show(core::MessageType::Warning, core::MessageButtons::Ok, fields.problem);
        return;
    }
    m_ui->FlatSpinEditInteger1->setValue(*fields.amount);
    m_fields->setUnit(fields.unit);
    m_fields->setAttributes(fields.attributes);
}

void TForm1::XBy5Click(int tag) {
    core::duplicateSelected(*m_rows, *m_dialogs, core::duplicateCountOfTag(tag));
}

void TForm1::DeleteFile1Click() { core::deleteSelected(*m_rows, *m_dialogs); }

void TForm1::JvXPButton4Click() { core::clearAll(*m_rows, *m_dialogs, m_state); }

void TForm1::RepainList1Click() { core::clearHighlight(*m_rows, m_state); }

void TForm1::JvXPButton2Click() {
    // Asked for every row, so unticking it during a run protects the files not reached yet.
    const auto overwrite = [this] { return m_ui->OverWriteCB->isChecked(); };
    // The time left is for the whole batch: every checked row's size.
    runCommand(core::checkedRowsBytes(*m_rows), [this, &overwrite](core::CommandContext& context) {
        core::runBatchCommand(context, *m_rows, overwrite);
    });
}

}  // namespace gui
