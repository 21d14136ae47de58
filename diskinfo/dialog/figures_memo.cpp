/*
 * Gives the memo's text, whole or as a copied selection, without the invisible break chances of
 * its drive path.
 */
#include "diskinfo/dialog/figures_memo.h"

#include <QMimeData>
#include <QTextDocumentFragment>

#include "window_common/breakable_text.h"

namespace diskinfo {

QString FiguresMemo::shownText() const { return window_common::withoutBreakChances(toPlainText()); }

QMimeData* FiguresMemo::createMimeDataFromSelection() const {
    auto* copied = new QMimeData;
    // Only plain text goes to the clipboard.
    copied->setText(window_common::withoutBreakChances(textCursor().selection().toPlainText()));
    return copied;
}

}  // namespace diskinfo
