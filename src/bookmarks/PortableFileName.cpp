/*
 * Turns a bookmark title into a file or folder name and finds one still free in its folder. Take
 * counts up from 1, has PortableFileName build a complete name for each number, and stops at the
 * first that neither pTaken nor the disk holds. Within a name, characters are replaced first, then
 * the end is trimmed, then a device name is altered, so each step works on the result of the one
 * before.
 */
#include "PortableFileName.h"

#include "SafeText.h"

#include <QFileInfo>

#include <array>

using namespace Qt::StringLiterals;

namespace pindlo {

namespace {

constexpr qsizetype kLargestNameBytes = 255;

bool IsForbidden(char32_t c) {
    return c == U'<' || c == U'>' || c == U':' || c == U'"' || c == U'/' || c == U'\\' || c == U'|' ||
           c == U'?' || c == U'*';
}

qsizetype Utf8Length(char32_t c) {
    return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

void TrimEnd(QString& name) {
    while (!name.isEmpty() && (name.back() == u'.' || name.back().isSpace()))
        name.chop(1);
}

// Windows' device names, with or without an ending after them.
bool IsDeviceName(const QString& name) {
    static const std::array<QLatin1StringView, 4> kPlain = {"CON"_L1, "PRN"_L1, "AUX"_L1, "NUL"_L1};
    const QString stem = name.section(u'.', 0, 0).trimmed().toUpper();
    for (const QLatin1StringView device : kPlain) {
        if (stem == device)
            return true;
    }
    return stem.size() == 4 && (stem.startsWith("COM"_L1) || stem.startsWith("LPT"_L1)) && stem[3] >= u'1' &&
           stem[3] <= u'9';
}

} // namespace

QString PortableFileName(QStringView title, QStringView ending, int number, QStringView fallback) {
    const QString suffix = number > 1 ? u" "_s + QString::number(number) : QString();
    // The last byte is kept for the "_" that a device name gets below. With ".html" and number 2,
    // the title has 255 - 5 - 2 - 1 = 247 bytes.
    const qsizetype room = kLargestNameBytes - ending.toUtf8().size() - suffix.size() - 1;
    QString name;
    qsizetype bytes = 0;
    const QList<uint> codePoints = title.toUcs4();
    for (const uint point : codePoints) {
        char32_t c = point;
        if (name.isEmpty() && (c == U'.' || QChar::isSpace(c)))
            continue;
        if (IsForbidden(c))
            c = U'-';
        else if (IsTroublesomeCharacter(c))
            c = U' ';
        bytes += Utf8Length(c);
        // Tested before the append, so the cut falls between code points.
        if (bytes > room)
            break;
        name.append(QString::fromUcs4(&c, 1));
    }
    // Has to follow the cut, which can itself leave a blank or dot at the end.
    TrimEnd(name);
    if (name.isEmpty())
        name = fallback.toString();
    // "CON_.txt": the device name is the part before the first dot.
    if (IsDeviceName(name)) {
        const qsizetype dot = name.indexOf(u'.');
        name.insert(dot < 0 ? name.size() : dot, u'_');
    }
    return name + suffix + ending;
}

QString FolderNames::Take(const QString& folderPath, QStringView title, QStringView ending,
                          QStringView fallback) {
    for (int number = 1;; ++number) {
        const QString name = PortableFileName(title, ending, number, fallback);
        const QString key = name.toCaseFolded();
        if (pTaken.contains(key))
            continue;
        // Inserted before the disk is asked, so later calls skip a name found there without
        // looking again.
        pTaken.insert(key);
        if (!QFileInfo::exists(folderPath + u'/' + name))
            return name;
    }
}

} // namespace pindlo
