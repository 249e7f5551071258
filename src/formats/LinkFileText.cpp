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

QString EscapeForHtml(const QString& title) {
    QString text = title;
    // A line break would cut the document's line in two; a title is one line.
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    text.replace(u'"', u"&quot;"_s);
    text.replace(u'<', u"&lt;"_s);
    text.replace(u'>', u"&gt;"_s);
    return text;
}

QString EscapeQuotesInUrl(const QString& address) {
    QString text = address;
    text.replace(u'"', u"%22"_s);
    text.replace(u'\'', u"%27"_s);
    // "<" and ">" too, so that no address can close the script element it stands in.
    text.replace(u'<', u"%3C"_s);
    text.replace(u'>', u"%3E"_s);
    // Line breaks, which an address read from a file may hold, would break the file's lines.
    text.replace(u'\r', u"%0D"_s);
    text.replace(u'\n', u"%0A"_s);
    return text;
}

QString LinkDocumentText(const QString& title, const QString& address) {
    const QString t = EscapeForHtml(TitleForFile(title));
    const QString u = EscapeQuotesInUrl(AddressForFile(address));
    const QStringList lines = {
        u"<!DOCTYPE html>"_s,
        u"<html>"_s,
        u"<head>"_s,
        u"<meta charset=\"UTF-8\">"_s,
        u"<title>"_s + t + u"</title>"_s,
        u"<meta http-equiv=\"refresh\" content=\"0; url='"_s + u + u"'\" />"_s,
        u"<script>"_s,
        u"location.href=\""_s + u + u"\";"_s,
        u"</script>"_s,
        u"</head>"_s,
        u"<body>"_s,
        u"<p><a href=\""_s + u + u"\">"_s + t + u"</a></p>"_s,
        u"</body>"_s,
        u"</html>"_s,
    };
    return lines.join(u'\n');
}

} // namespace pindlo
