#pragma once
// The two text rules every part of Pindlo shares: "equal" ignores letter case,
// "trimmed" removes only spaces, tabs, CR and LF at both ends.

#include <QString>
#include <QStringView>

namespace pindlo {

// Equal without regard to letter case (Qt's simple case folding).
bool Equal(QStringView a, QStringView b);

// Leading and trailing spaces, tabs, CRs and LFs removed; nothing else.
QString Trimmed(QStringView s);

// Case-insensitive prefix / suffix / containment tests, as "equal" defines case.
bool StartsWith(QStringView s, QStringView prefix);
bool EndsWith(QStringView s, QStringView suffix);
bool Contains(QStringView s, QStringView part);

} // namespace pindlo
