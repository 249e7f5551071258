/*
 * Case-blind comparisons handed to Qt on the caller's views, and a trim that narrows two indexes
 * before copying once.
 */
#include "TextRules.h"

namespace pindlo {

namespace {

// Narrower than QChar::isSpace: a no-break space or form feed stays.
bool IsTrimmedAway(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

} // namespace

bool Equal(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString Trimmed(QStringView s) {
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && IsTrimmedAway(s[begin])) {
        ++begin;
    }
    // Stopping at begin keeps the length from going negative when the text is all blanks.
    while (end > begin && IsTrimmedAway(s[end - 1])) {
        --end;
    }
    // For " a b\t" begin is 1 and end 4, giving "a b".
    return s.sliced(begin, end - begin).toString();
}

bool StartsWith(QStringView s, QStringView prefix) {
    return s.startsWith(prefix, Qt::CaseInsensitive);
}

bool EndsWith(QStringView s, QStringView suffix) {
    return s.endsWith(suffix, Qt::CaseInsensitive);
}

bool Contains(QStringView s, QStringView part) {
    return s.contains(part, Qt::CaseInsensitive);
}

} // namespace pindlo
