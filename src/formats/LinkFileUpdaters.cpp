#include "LinkFileUpdaters.h"

#include "BinaryPropertyList.h"
#include "DesktopEntry.h"
#include "LinkFileText.h"
#include "LinkFileWriter.h"
#include "XmlPropertyList.h"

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

// Text that is not UTF-8 (an old code page) is left alone unless the new text is plain ASCII,
// which every code page writes alike.
bool FitsEncoding(const QByteArray& bytes, const QString& text) {
    const QByteArray written = text.toUtf8();
    return written.size() == text.size() || QByteArrayView(bytes).isValidUtf8();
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

} // namespace

std::optional<QByteArray> LinkDocumentWithLink(const QByteArray& bytes, const QString& address,
                                               const QString& title) {
    // The title and address as they stand in the document, escapes and all; the document is
    // Pindlo's own when writing them again gives back every byte.
    const QByteArray titleStart = "<title>";
    const QByteArray titleEnd = "</title>";
    const QByteArray addressStart = "location.href=\"";
    const qsizetype t = bytes.indexOf(titleStart);
    const qsizetype tEnd = bytes.indexOf(titleEnd, t);
    const qsizetype u = bytes.indexOf(addressStart);
    const qsizetype uEnd = bytes.indexOf("\";", u);
    if (t < 0 || tEnd < 0 || u < 0 || uEnd < 0 || !QByteArrayView(bytes).isValidUtf8())
        return std::nullopt;
    const QString oldTitle =
        QString::fromUtf8(bytes.mid(t + titleStart.size(), tEnd - t - titleStart.size()));
    const QString oldAddress =
        QString::fromUtf8(bytes.mid(u + addressStart.size(), uEnd - u - addressStart.size()));
    if (LinkFileBytes(WrittenFormat::Html, oldAddress, oldTitle) != bytes)
        return std::nullopt;
    return LinkFileBytes(WrittenFormat::Html, address, title.isEmpty() ? oldTitle : title);
}

std::optional<QByteArray> InternetShortcutWithLink(const QByteArray& bytes, const QString& address,
                                                   const QString&) {
    // UTF-16 files would need every byte rewritten in their own encoding.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF") || !FitsEncoding(bytes, address))
        return std::nullopt;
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
    const QByteArray value = address.toUtf8();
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
