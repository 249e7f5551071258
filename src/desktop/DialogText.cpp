/*
 * Shapes text from outside so that it cannot stretch a dialog. Fitted takes the text line by line,
 * has Shortened cut the middle out, then has Breakable add break points. Cutting comes first, so
 * the invisible break characters never count towards the line limit.
 */
#include "DialogText.h"

namespace pindlo {

namespace {

constexpr QChar kEllipsis(0x2026);
constexpr QChar kBreakOpportunity(0x200B);

QString Breakable(const QString& line) {
    QString out;
    out.reserve(line.size() + line.size() / DialogText::kLongestRun);
    qsizetype run = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        run = c.isSpace() ? 0 : run + 1;
        // Never between the two halves of one character.
        if (run > DialogText::kLongestRun && !c.isLowSurrogate()) {
            out += kBreakOpportunity;
            run = 1;
        }
        out += c;
    }
    return out;
}

} // namespace

QString DialogText::Shortened(const QString& text, qsizetype length) {
    if (text.size() <= length || length < 3)
        return text;
    // One character goes to the ellipsis: 20 characters cut to 10 keep 4 at the head and 5 from
    // index 15. The surrogate steps below only drop code units, so the limit holds.
    qsizetype headEnd = (length - 1) / 2;
    qsizetype tailStart = text.size() - (length - 1 - headEnd);
    if (text.at(headEnd - 1).isHighSurrogate())
        --headEnd;
    if (text.at(tailStart).isLowSurrogate())
        ++tailStart;
    return text.left(headEnd) + kEllipsis + text.mid(tailStart);
}

QString DialogText::Fitted(const QString& text) {
    // Lines end at CR as well as LF: some of the texts break their lines with CR.
    QString out;
    qsizetype start = 0;
    // The "<=" gives empty text, or text ending in a break, one last empty piece.
    while (start <= text.size()) {
        qsizetype end = start;
        while (end < text.size() && text.at(end) != QLatin1Char('\n') && text.at(end) != QLatin1Char('\r'))
            ++end;
        out += Breakable(Shortened(text.mid(start, end - start), kLongestLine));
        if (end < text.size())
            out += text.at(end);
        start = end + 1;
    }
    return out;
}

} // namespace pindlo
