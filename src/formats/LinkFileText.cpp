/*
 * Escapes a link's address and title for the different file formats, and builds or recognises the
 * HTML link document. For that document, control characters are dealt with first, then the escapes
 * of HTML and script are applied. One template joins the finished parts and escapes nothing
 * itself, so its caller must have done so. Recognising a document means cutting out its parts and
 * building it again with the same template. No state is shared between the functions.
 */
#include "LinkFileText.h"

#include <QUrl>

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
        // Padded to two digits, so a tab (9) becomes "%09". "%" itself passes unchanged, so
        // escaping the result again alters nothing.
        if (IsControl(c))
            text += u'%' + QString::number(c.unicode(), 16).toUpper().rightJustified(2, u'0');
        else
            text += c;
    }
    return text;
}

QString AsciiAddress(const QString& address) {
    // The host: after "//", before the path, query or fragment, without user and port.
    const qsizetype slashes = address.indexOf(u"://"_s);
    // Without "://" the host range is empty and lies at the end, so the whole address is
    // percent-encoded as the part before it.
    qsizetype hostStart = slashes < 0 ? address.size() : slashes + 3;
    qsizetype hostEnd = hostStart;
    while (hostEnd < address.size() && !QStringView(u"/?#\\").contains(address[hostEnd]))
        ++hostEnd;
    const qsizetype at = QStringView(address).sliced(hostStart, hostEnd - hostStart).lastIndexOf(u'@');
    if (at >= 0)
        hostStart += at + 1;
    const qsizetype colon = QStringView(address).sliced(hostStart, hostEnd - hostStart).lastIndexOf(u':');
    // A bracketed IPv6 host has colons of its own, so "[::1]:80" keeps its port in the range;
    // being ASCII, it is written unchanged.
    if (colon >= 0 && !address.sliced(hostStart, hostEnd - hostStart).startsWith(u'['))
        hostEnd = hostStart + colon;
    // Every other non-ASCII character as its UTF-8 bytes, percent-encoded.
    auto encoded = [](QStringView part) {
        QString text;
        for (const char byte : part.toUtf8()) {
            const auto b = static_cast<unsigned char>(byte);
            text += b < 0x80 ? QString(QChar(b)) : u'%' + QString::number(b, 16).toUpper();
        }
        return text;
    };
    // An ASCII host stays as written (IDNA would also change its letter case).
    const QString host = address.sliced(hostStart, hostEnd - hostStart);
    // The UTF-8 form is as long as the UTF-16 one only for pure ASCII. toAce gives an empty result
    // for a host it cannot convert, which is then percent-encoded instead.
    const QByteArray ace = host.toUtf8().size() == host.size() ? QByteArray() : QUrl::toAce(host);
    const QString asciiHost = ace.isEmpty() ? encoded(host) : QString::fromLatin1(ace);
    return encoded(QStringView(address).first(hostStart)) + asciiHost +
           encoded(QStringView(address).sliced(hostEnd));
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
    // "&" must go first: after "<" it would turn "&lt;" into "&amp;lt;".
    escaped.replace(u'&', u"&amp;"_s);
    escaped.replace(u'<', u"&lt;"_s);
    escaped.replace(u'>', u"&gt;"_s);
    return escaped.toUtf8();
}

QByteArray DesktopEntryValue(const QString& text) {
    QByteArray value = text.toUtf8();
    // Backslashes go first, or those added by the escapes below would be doubled too.
    value.replace('\\', "\\\\");
    value.replace('\t', "\\t");
    value.replace('\n', "\\n");
    value.replace('\r', "\\r");
    // The key-file reader drops white space around a value; the escaped form it keeps.
    if (value.startsWith(' '))
        value.replace(0, 1, "\\s");
    // A value of one single space is already "\s" by now and is not escaped twice.
    if (value.endsWith(' '))
        value.replace(value.size() - 1, 1, "\\s");
    return value;
}

QString HtmlTextEscaped(const QString& text) {
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            result += u"&amp;"_s;
            break;
        case u'<':
            result += u"&lt;"_s;
            break;
        case u'>':
            result += u"&gt;"_s;
            break;
        case u'"':
            result += u"&quot;"_s;
            break;
        case u'\r':
        case u'\n':
            result += u' ';
            break;
        default:
            result += c;
        }
    }
    return result;
}

// Blanks in a run alternate: "a", three blanks, "b" becomes "a &#32; b", since a blank following a
// reference does not follow a plain blank.
QString EscapeForHtml(const QString& title) {
    QString text;
    text.reserve(title.size());
    // A reader drops the title's first blank and folds a run into one, but keeps a blank given by
    // reference.
    for (const QChar c : HtmlTextEscaped(title))
        text += c != u' ' ? QString(c) : text.isEmpty() || text.endsWith(u' ') ? u"&#32;"_s : u" "_s;
    return text;
}

// "&" and "%" stay as they are, so an escaped address comes back unchanged; LinkDocumentWithLink
// tests for escaped addresses by that.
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

QString EscapeForScript(const QString& address) {
    QString text = address;
    // First, because the two replacements below add backslashes that must stay single.
    text.replace(u'\\', u"\\\\"_s);
    text.replace(QChar(0x2028), u"\\u2028"_s);
    text.replace(QChar(0x2029), u"\\u2029"_s);
    return text;
}

// The address stands once in single and once in double quotes, so both kinds must be escaped
// beforehand. OwnLinkDocumentParts compares with this text exactly: changing a line here makes it
// reject documents written before.
QString LinkDocumentOf(const QString& title, const QString& address, const QString& scriptAddress) {
    const QStringList lines = {
        u"<!DOCTYPE html>"_s,
        u"<html>"_s,
        u"<head>"_s,
        u"<meta charset=\"UTF-8\">"_s,
        u"<title>"_s + title + u"</title>"_s,
        u"<meta http-equiv=\"refresh\" content=\"0; url='"_s + address + u"'\" />"_s,
        u"<script>"_s,
        u"location.href=\""_s + scriptAddress + u"\";"_s,
        u"</script>"_s,
        u"</head>"_s,
        u"<body>"_s,
        u"<p><a href=\""_s + address + u"\">"_s + title + u"</a></p>"_s,
        u"</body>"_s,
        u"</html>"_s,
    };
    return lines.join(u'\n');
}

std::optional<LinkDocumentParts> OwnLinkDocumentParts(const QString& text) {
    auto between = [&](QStringView start, QStringView end) -> std::optional<QString> {
        const qsizetype from = text.indexOf(start);
        const qsizetype to = from < 0 ? -1 : text.indexOf(end, from + start.size());
        if (to < 0)
            return std::nullopt;
        return text.mid(from + start.size(), to - from - start.size());
    };
    std::optional<QString> title = between(u"<title>", u"</title>");
    std::optional<QString> address = between(u"content=\"0; url='", u"'");
    std::optional<QString> script = between(u"location.href=\"", u"\";");
    // The searches take the first match only; the rebuild is what decides. A wrong cut, CR LF line
    // ends or a line break after "</html>" make the texts differ, and the result is none.
    if (!title || !address || !script || LinkDocumentOf(*title, *address, *script) != text)
        return std::nullopt;
    return LinkDocumentParts{
        .title = std::move(*title), .address = std::move(*address), .scriptAddress = std::move(*script)};
}

QString LinkDocumentText(const QString& title, const QString& address) {
    // The script's address is made from the quote-escaped one, so EscapeForScript meets no quotes
    // or line breaks.
    const QString u = EscapeQuotesInUrl(AddressForFile(address));
    return LinkDocumentOf(EscapeForHtml(TitleForFile(title)), u, EscapeForScript(u));
}

} // namespace pindlo
