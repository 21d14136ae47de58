/*
 * Inserts zero-width spaces as break chances. breakableAnywhere puts one between every two
 * characters, breakableLongRuns only inside blank-free runs longer than longest, and
 * withoutBreakChances removes them all again.
 */
#include "window_common/breakable_text.h"

namespace window_common {
namespace {

constexpr QChar kBreakChance(0x200B);

}  // namespace

QString breakableAnywhere(const QString& text) {
    QString result;
    result.reserve(text.size() * 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair stays one character.
        if (i > 0 && !text[i].isLowSurrogate()) result += kBreakChance;
        result += text[i];
    }
    return result;
}

QString breakableLongRuns(const QString& text, int longest) {
    QString result;
    qsizetype runStart = 0;
    const auto flushRun = [&](qsizetype end) {
        const QString run = text.mid(runStart, end - runStart);
        // With longest 24, a 30-character path gets chances everywhere, while a 10-character word
        // stays whole.
        result += run.size() > longest ? breakableAnywhere(run) : run;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!text[i].isSpace()) continue;
        flushRun(i);
        result += text[i];
        runStart = i + 1;
    }
    flushRun(text.size());
    return result;
}

QString withoutBreakChances(QString text) { return text.remove(kBreakChance); }

}  // namespace window_common
