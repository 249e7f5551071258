#include "LinkFileUpdaters.h"

#include "BinaryPropertyList.h"
#include "DesktopEntry.h"
#include "FormatWriters.h"
#include "LinkFileText.h"
#include "XmlPropertyList.h"
#include "cHtmlTekst.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <vector>

namespace pindlo {

namespace {

// One line of a file: its text runs from `start` to `textEnd`, its line break (if any) to `end`.
struct Line {
    qsizetype start = 0;
    qsizetype textEnd = 0;
    qsizetype end = 0;
};

// CR LF, CR and LF all end a line, as the shortcut reader has it.
std::vector<Line> LinesOf(const QByteArray& bytes) {
    std::vector<Line> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype textEnd = start;
        while (textEnd < bytes.size() && bytes[textEnd] != '\r' && bytes[textEnd] != '\n')
            ++textEnd;
        qsizetype end = textEnd;
        if (end < bytes.size())
            end += end + 1 < bytes.size() && bytes[end] == '\r' && bytes[end + 1] == '\n' ? 2 : 1;
        lines.push_back({start, textEnd, end});
        start = end;
    }
    return lines;
}

QByteArrayView TextOf(const QByteArray& bytes, const Line& line) {
    return QByteArrayView(bytes).sliced(line.start, line.textEnd - line.start);
}

// The line break a line inserted after `line` gets: the one `line` has, else CR LF.
QByteArray BreakAfter(const QByteArray& bytes, const Line& line) {
    return line.end > line.textEnd ? bytes.mid(line.textEnd, line.end - line.textEnd) : QByteArray("\r\n");
}

// Where a key's value begins on a key-file line: after "=" and the blanks the readers skip.
qsizetype ValueStart(const QByteArray& bytes, const Line& line) {
    qsizetype at = bytes.indexOf('=', line.start) + 1;
    while (at < line.textEnd && (bytes[at] == ' ' || bytes[at] == '\t'))
        ++at;
    return at;
}

bool StartsWithNoCase(QByteArrayView text, QByteArrayView prefix) {
    return text.size() >= prefix.size() &&
           text.first(prefix.size()).compare(prefix, Qt::CaseInsensitive) == 0;
}

// A group header ("[...]") of a key file.
bool IsGroup(QByteArrayView text) {
    return text.startsWith('[');
}

// The key of a key-file line, blanks around it removed; "" for a line without "=".
QByteArrayView KeyOf(QByteArrayView text) {
    const qsizetype equals = text.indexOf('=');
    return equals < 0 ? QByteArrayView() : text.first(equals).trimmed();
}

// `bytes` with the value of `line` replaced, or with `insert` put after line `after`.
struct Edit {
    qsizetype at = 0;
    qsizetype length = 0;
    QByteArray text;
};

QByteArray Applied(QByteArray bytes, std::vector<Edit> edits) {
    // From the back, so that earlier positions still hold.
    std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.at > b.at; });
    for (const Edit& edit : edits)
        bytes.replace(edit.at, edit.length, edit.text);
    return bytes;
}

// A UTF-16 shortcut (byte-order mark first, as Windows writes some): changed as its text in
// UTF-8, then written back in its own encoding, mark and all. Only a file that its text gives back
// byte for byte (no odd last byte, no broken pair) is changed.
std::optional<QByteArray> Utf16ShortcutWithLink(const QByteArray& bytes, const QString& address) {
    const auto encoding =
        bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE;
    QStringDecoder decoder(encoding);
    QStringEncoder encoder(encoding);
    const QString text = decoder(QByteArrayView(bytes).sliced(2));
    if (decoder.hasError() || QByteArray(encoder(text)) != QByteArrayView(bytes).sliced(2))
        return std::nullopt;
    const std::optional<QByteArray> changed = InternetShortcutWithLink(text.toUtf8(), address, QString());
    if (!changed)
        return std::nullopt;
    return bytes.first(2) + QByteArray(encoder(QString::fromUtf8(*changed)));
}

} // namespace

std::optional<QByteArray> LinkDocumentWithLink(const QByteArray& bytes, const QString& address,
                                               const QString& title) {
    // The title and addresses as they stand in the document, escapes and all; the document is
    // Pindlo's own when they give back every byte, as this or an earlier Pindlo wrote it (which
    // left "&" in the title and "\\" in the script as they were).
    if (!QByteArrayView(bytes).isValidUtf8())
        return std::nullopt;
    const std::optional<LinkDocumentParts> old = OwnLinkDocumentParts(QString::fromUtf8(bytes));
    if (!old)
        return std::nullopt;
    const bool titleOnOneLine =
        TitleForFile(old->title) == old->title && !old->title.contains(u'"') && !old->title.contains(u'>');
    const bool addressEscaped =
        EscapeQuotesInUrl(AddressForFile(old->address)) == old->address &&
        (old->scriptAddress == old->address || old->scriptAddress == EscapeForScript(old->address));
    if (!titleOnOneLine || !addressEscaped)
        return std::nullopt;
    // The title as a reader of the document takes it.
    const QString shown = cHtmlTekst(old->title).TekstUdenHtmlentiteter();
    return LinkDocumentBytes(address, title.isEmpty() ? shown : title);
}

std::optional<QByteArray> InternetShortcutWithLink(const QByteArray& bytes, const QString& address,
                                                   const QString&) {
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return Utf16ShortcutWithLink(bytes, address);
    const std::vector<Line> lines = LinesOf(bytes);
    std::optional<Line> header;
    std::optional<Line> urlLine;
    bool inSection = false;
    for (const Line& line : lines) {
        const QByteArrayView text = TextOf(bytes, line);
        if (IsGroup(text)) {
            inSection = text.compare("[InternetShortcut]", Qt::CaseInsensitive) == 0;
            if (inSection && header)
                return std::nullopt; // two sections: which one counts is unclear
            if (inSection)
                header = line;
        } else if (StartsWithNoCase(text, "URL=")) {
            // One address, in its section: a second one (a Unicode section's, another
            // program's) would go on saying something else.
            if (!inSection || urlLine)
                return std::nullopt;
            urlLine = line;
        }
    }
    if (!header)
        return std::nullopt;
    // ASCII, which every code page a shortcut may be written in writes alike.
    const QByteArray value = AsciiAddress(address).toLatin1();
    if (urlLine) {
        const qsizetype at = urlLine->start + 4;
        return Applied(bytes, {{at, urlLine->textEnd - at, value}});
    }
    const QByteArray lineBreak = BreakAfter(bytes, *header);
    const QByteArray before = header->end > header->textEnd ? QByteArray() : lineBreak;
    return Applied(bytes, {{header->end, 0, before + "URL=" + value + lineBreak}});
}

std::optional<QByteArray> WebLocationWithLink(const QByteArray& bytes, const QString& address,
                                              const QString&) {
    if (BinaryPropertyList::HasSignature(bytes))
        return BinaryPropertyList::WithUrl(bytes, address);
    return XmlPropertyList::WithUrl(bytes, address);
}

std::optional<QByteArray> DesktopEntryWithLink(const QByteArray& bytes, const QString& address,
                                               const QString& title) {
    const DesktopEntry before(bytes, QStringLiteral("C"));
    if (!before.IsLink() || !QByteArrayView(bytes).isValidUtf8())
        return std::nullopt;
    const std::vector<Line> lines = LinesOf(bytes);
    std::optional<Line> header;
    std::optional<Line> urlLine;
    std::optional<Line> nameLine;
    bool inGroup = false;
    for (const Line& line : lines) {
        const QByteArrayView text = TextOf(bytes, line);
        if (IsGroup(text)) {
            inGroup = !header && text == "[Desktop Entry]";
            if (inGroup)
                header = line;
            continue;
        }
        const QByteArrayView key = KeyOf(text);
        if (!inGroup || text.trimmed().startsWith('#') || key.isEmpty())
            continue;
        // KDE marks a key that may name environment variables: URL[$e].
        const bool isUrl = key == "URL" || (key.startsWith("URL[$") && key.endsWith(']'));
        std::optional<Line>& found = isUrl ? urlLine : nameLine;
        if (!isUrl && key != "Name")
            continue;
        if (found)
            return std::nullopt; // a key twice: the reader takes one, other programs the other
        found = line;
    }
    if (!header)
        return std::nullopt;
    std::vector<Edit> edits;
    const QByteArray lineBreak = BreakAfter(bytes, *header);
    const QByteArray before2 = header->end > header->textEnd ? QByteArray() : lineBreak;
    auto set = [&](const std::optional<Line>& line, QByteArrayView key, const QString& text) {
        if (line) {
            const qsizetype at = ValueStart(bytes, *line);
            edits.push_back({at, line->textEnd - at, DesktopEntryValue(text)});
        } else {
            edits.push_back(
                {header->end, 0, before2 + key.toByteArray() + '=' + DesktopEntryValue(text) + lineBreak});
        }
    };
    if (!urlLine || before.Url() != address)
        set(urlLine, "URL", address);
    if (!title.isEmpty() && (!nameLine || before.Name() != title))
        set(nameLine, "Name", title);
    QByteArray changed = Applied(bytes, edits);
    // Read back as the desktops read it: the address and name it must now give.
    const DesktopEntry after(changed, QStringLiteral("C"));
    if (!after.IsLink() || after.Url() != address || (!title.isEmpty() && after.Name() != title))
        return std::nullopt;
    return changed;
}

} // namespace pindlo
