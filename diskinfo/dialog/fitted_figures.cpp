#include "diskinfo/dialog/fitted_figures.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <QTextOption>
#include <cmath>

#include "window_common/breakable_text.h"

namespace diskinfo {
namespace {

// How high text stands in the view when wrapped at any character to width.
qreal heightOf(const QString& text, const QFont& font, int width) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        height += line.height();
    }
    layout.endLayout();
    return height;
}

}  // namespace

FittedFigures fitFigures(const QStringList& lines, const QString& drivePrefix, const QFont& font,
                         int width, int height) {
    FittedFigures fitted{lines, false};
    if (lines.isEmpty() || !lines.front().startsWith(drivePrefix) || width <= 0) return fitted;
    const QString drive = lines.front().mid(drivePrefix.size());
    // The path fills each line it takes to the edge instead of breaking after a "/".
    fitted.lines.front() = drivePrefix + window_common::breakableAnywhere(drive);
    qreal others = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) others += heightOf(lines[i], font, width);
    const qreal oneLine = heightOf(QStringLiteral("D"), font, width);
    // The first line keeps at least one line of the view.
    const qreal room = std::max(oneLine, static_cast<qreal>(height) - others);
    if (heightOf(fitted.lines.front(), font, width) <= room) return fitted;

    const QFontMetricsF metrics(font);
    // The lines the first line may take, each as wide as the view, less the prefix.
    const int rows = std::max(1, static_cast<int>(std::floor(room / oneLine)));
    qreal budget = rows * width - metrics.horizontalAdvance(drivePrefix);
    const qreal step = std::max<qreal>(1, metrics.averageCharWidth());
    for (; budget > 0; budget -= step) {
        const QString shortened = metrics.elidedText(drive, Qt::ElideMiddle, budget);
        fitted.lines.front() = drivePrefix + window_common::breakableAnywhere(shortened);
        if (heightOf(fitted.lines.front(), font, width) <= room) break;
    }
    fitted.driveShortened = true;
    return fitted;
}

}  // namespace diskinfo
