#pragma once

#include <QPlainTextEdit>

namespace diskinfo {

// The Disk Info memo FlatMemo1: a read-only plain text whose drive path carries invisible break
// chances so that it wraps without gaps; what is copied out of it leaves them behind.
class FiguresMemo : public QPlainTextEdit {
    Q_OBJECT

public:
    using QPlainTextEdit::QPlainTextEdit;

    // The memo's text as the user reads and copies it.
    QString shownText() const;

protected:
    QMimeData* createMimeDataFromSelection() const override;
};

}  // namespace diskinfo
