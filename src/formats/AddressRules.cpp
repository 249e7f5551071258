#include "AddressRules.h"

#include "TextRules.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace pindlo {

namespace {

bool IsAsciiLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// The lenient host test: at least two dot-separated labels, none blank, and an optional port
// of digits only. The scheme is not looked at, and user information before an "@" is dropped.

bool HostIsOk(QString r) {
    const qsizetype schemeEnd = r.indexOf(u"://");
    if (schemeEnd >= 0)
        r = r.mid(schemeEnd + 3);
    if (r.contains(u'@'))
        r = Trimmed(r).split(u'@').at(1);
    if (r.contains(u'/'))
        r = Trimmed(r).split(u'/').at(0);
    bool portOk = true;
    if (r.contains(u':')) {
        const QStringList parts = Trimmed(r).split(u':');
        r = parts.at(0);
        portOk = parts.size() == 2 && IsAllDigits(parts.at(1));
    }
    if (r.isEmpty())
        return false;
    const QStringList labels = Trimmed(r).split(u'.');
    if (labels.size() == 1)
        return false;
    if (!portOk)
        return false;
    for (const QString& label : labels) {
        if (Trimmed(label).isEmpty())
            return false;
    }
    return true;
}

// An address written as it stands (one with "://") must begin with a plain scheme that a browser
// reads the same way in the document's attributes (where character references are decoded) and
// in its script, and that scheme must not run script or carry a page of its own.
bool SchemeIsSafe(const QString& address) {
    const qsizetype schemeEnd = address.indexOf(u"://");
    if (schemeEnd < 0)
        return true; // written with "http://" in front
    const QStringView scheme = QStringView(address).left(schemeEnd);
    if (scheme.isEmpty())
        return true; // no scheme at all: a browser reads the address as a relative one
    if (!IsAsciiLetter(scheme.front()))
        return false;
    for (const QChar c : scheme) {
        if (!IsAsciiLetter(c) && !(c >= u'0' && c <= u'9') && c != u'+' && c != u'-' && c != u'.')
            return false;
    }
    return !Equal(scheme, u"javascript") && !Equal(scheme, u"vbscript") && !Equal(scheme, u"data");
}

} // namespace

bool AddressIsOk(const QString& address) {
    return HostIsOk(address) && SchemeIsSafe(address);
}

QString FullAddress(const QString& address) {
    if (AddressIsOk(address) && !address.contains(u"://"))
        return u"http://"_s + address;
    return address;
}

bool IsDigit(QStringView c) {
    return c.size() == 1 && c.front() >= u'0' && c.front() <= u'9';
}

bool IsAllDigits(QStringView t) {
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (!IsDigit(t.mid(i, 1)))
            return false;
    }
    return true;
}

} // namespace pindlo
