// Decoding character references in any text: nothing is lost or invented, and a decoded
// reference is never longer than what it replaces.

#include "FuzzCheck.h"
#include "cHtmlTekst.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

using pindlo::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString decoded = pindlo::cHtmlTekst(text).TekstUdenHtmlentiteter();

    // A reference is at least "&lt;" and becomes one code point, at most two UTF-16 units.
    Require(decoded.size() <= text.size(), "decoding never makes a text longer");

    const qsizetype firstAmpersand = text.indexOf(QLatin1Char('&'));
    if (firstAmpersand < 0 || text.indexOf(QLatin1Char(';'), firstAmpersand) < 0) {
        Require(decoded == text, "a text without a complete candidate stays as written");
        return 0;
    }
    Require(decoded.startsWith(text.left(firstAmpersand)), "the text before the first & stays");
    const qsizetype lastSemicolon = text.lastIndexOf(QLatin1Char(';'));
    Require(decoded.endsWith(text.mid(lastSemicolon + 1)), "the text after the last ; stays");

    // Decoding happens once: decoding the result again is allowed to change it, but must
    // still keep within the same bounds.
    const QString twice = pindlo::cHtmlTekst(decoded).TekstUdenHtmlentiteter();
    Require(twice.size() <= decoded.size(), "decoding a decoded text never makes it longer");
    return 0;
}
