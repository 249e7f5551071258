#include "LinkFileText.h"

using namespace Qt::StringLiterals;

namespace pindlo {

namespace {

bool IsControl(QChar c) {
    return c.unicode() < 0x20 || c.unicode() == 0x7F;
}

} // namespace

QString AddressForFile(const QString& address) {
    QString text;
    text.reserve(address.size());
    for (const QChar c : address) {
        if (IsControl(c))
            text += u'%' + QString::number(c.unicode(), 16).toUpper().rightJustified(2, u'0');
        else
            text += c;
    }
    return text;
}

QString TitleForFile(const QString& title) {
    QString text = title;
    for (QChar& c : text) {
        if (IsControl(c))
            c = u' ';
    }
    return text;
}

QByteArray XmlEscaped(const QString& text) {
    QString escaped = text;
    escaped.replace(u'&', u"&amp;"_s);
    escaped.replace(u'<', u"&lt;"_s);
    escaped.replace(u'>', u"&gt;"_s);
    return escaped.toUtf8();
}

QByteArray DesktopEntryValue(const QString& text) {
    QByteArray value = text.toUtf8();
    value.replace('\\', "\\\\");
    value.replace('\t', "\\t");
    value.replace('\n', "\\n");
    value.replace('\r', "\\r");
    // The key-file reader drops white space around a value; the escaped form it keeps.
    if (value.startsWith(' '))
        value.replace(0, 1, "\\s");
    if (value.endsWith(' '))
        value.replace(value.size() - 1, 1, "\\s");
    return value;
}

} // namespace pindlo
