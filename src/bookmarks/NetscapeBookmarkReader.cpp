#include "NetscapeBookmarkReader.h"

#include "BookmarkFileReader.h"

#include "TextRules.h"
#include "cHtmlTekst.h"

#include <QByteArray>

namespace pindlo {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool IsNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

bool SameLetters(QByteArrayView a, const char* b) {
    return a.compare(QByteArrayView(b), Qt::CaseInsensitive) == 0;
}

// One tag as the reader needs it: its name, whether it closes, and the two attributes it uses.
struct Tag {
    QByteArrayView name;
    bool closing = false;
    QByteArrayView href;
    QByteArrayView addDate;
};

// Reads the tag that starts just after a "<" at `at`; leaves `at` after its ">" (or at the end).
// Quoted values are skipped whole, so a ">" inside one does not end the tag.
Tag ReadTag(QByteArrayView bytes, qsizetype& at) {
    Tag tag;
    const qsizetype end = bytes.size();
    if (at < end && bytes[at] == '/') {
        tag.closing = true;
        ++at;
    }
    const qsizetype nameStart = at;
    while (at < end && IsNameCharacter(bytes[at]))
        ++at;
    tag.name = bytes.sliced(nameStart, at - nameStart);
    while (at < end && bytes[at] != '>') {
        if (IsBlank(bytes[at]) || bytes[at] == '/') {
            ++at;
            continue;
        }
        const qsizetype attributeStart = at;
        while (at < end && !IsBlank(bytes[at]) && bytes[at] != '=' && bytes[at] != '>')
            ++at;
        const QByteArrayView attribute = bytes.sliced(attributeStart, at - attributeStart);
        while (at < end && IsBlank(bytes[at]))
            ++at;
        if (at >= end || bytes[at] != '=')
            continue;
        ++at;
        while (at < end && IsBlank(bytes[at]))
            ++at;
        QByteArrayView value;
        if (at < end && (bytes[at] == '"' || bytes[at] == '\'')) {
            const char quote = bytes[at++];
            qsizetype close = bytes.indexOf(quote, at);
            if (close < 0)
                close = end;
            value = bytes.sliced(at, close - at);
            at = qMin(close + 1, end);
        } else {
            const qsizetype valueStart = at;
            while (at < end && !IsBlank(bytes[at]) && bytes[at] != '>')
                ++at;
            value = bytes.sliced(valueStart, at - valueStart);
        }
        if (SameLetters(attribute, "HREF"))
            tag.href = value;
        else if (SameLetters(attribute, "ADD_DATE"))
            tag.addDate = value;
    }
    if (at < end)
        ++at;
    return tag;
}

QString Decoded(QByteArrayView bytes) {
    return Trimmed(cHtmlTekst(QString::fromUtf8(bytes)).TekstUdenHtmlentiteter());
}

// The text from `at` to the next tag: a folder's or a link's title.
QString TextAfter(QByteArrayView bytes, qsizetype at) {
    qsizetype end = bytes.indexOf('<', at);
    if (end < 0)
        end = bytes.size();
    return Decoded(bytes.sliced(at, end - at));
}

} // namespace

qint64 SecondsOfDate(QByteArrayView digits) {
    qint64 value = 0;
    int count = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9' || ++count > 18)
            return 0;
        value = value * 10 + (c - '0');
    }
    // Some writers give milliseconds or microseconds; no bookmark is from after the year 5000.
    if (value > 100'000'000'000'000LL)
        return value / 1'000'000;
    if (value > 100'000'000'000LL)
        return value / 1'000;
    return value;
}

bool LooksLikeNetscapeBookmarks(QByteArrayView bytes) {
    const QByteArrayView start = bytes.first(qMin<qsizetype>(bytes.size(), 64 * 1024));
    const QByteArray lower = start.toByteArray().toLower();
    return lower.contains("netscape-bookmark-file") || (lower.contains("<dl") && lower.contains("<dt"));
}

std::variant<BookmarkList, BookmarkProblem> ReadNetscapeBookmarks(QByteArrayView bytes) {
    BookmarkList entries;
    // The folder each open <DL> list fills; -1 for the top.
    std::vector<int> lists;
    // The folder whose <H3> came last and whose list has not begun; kNone when there is none.
    constexpr int kNone = -2;
    int waitingFolder = kNone;
    qsizetype at = 0;
    while (at < bytes.size()) {
        const qsizetype open = bytes.indexOf('<', at);
        if (open < 0)
            break;
        at = open + 1;
        if (bytes.sliced(at).startsWith("!--")) {
            const qsizetype close = bytes.indexOf("-->", at + 3);
            at = close < 0 ? bytes.size() : close + 3;
            continue;
        }
        const Tag tag = ReadTag(bytes, at);
        const int current = lists.empty() ? -1 : lists.back();
        if (tag.closing) {
            if (SameLetters(tag.name, "DL")) {
                if (!lists.empty())
                    lists.pop_back();
                waitingFolder = kNone;
            }
            continue;
        }
        if (SameLetters(tag.name, "H3")) {
            entries.push_back(
                {BookmarkEntry::Kind::Folder, TextAfter(bytes, at), {}, SecondsOfDate(tag.addDate), current});
            waitingFolder = int(entries.size() - 1);
        } else if (SameLetters(tag.name, "A")) {
            entries.push_back({BookmarkEntry::Kind::Link, TextAfter(bytes, at), Decoded(tag.href),
                               SecondsOfDate(tag.addDate), current});
            waitingFolder = kNone;
            if (!MemoryHoldsEntries(entries.size()))
                return BookmarkProblem::TooLittleMemory;
        } else if (SameLetters(tag.name, "DL")) {
            // A list without its heading stays in the folder it stands in.
            lists.push_back(waitingFolder == kNone ? current : waitingFolder);
            waitingFolder = kNone;
            if (lists.size() > BookmarkLimits::kDeepestFolder + 1)
                return BookmarkProblem::TooDeep;
        }
    }
    return entries;
}

} // namespace pindlo
