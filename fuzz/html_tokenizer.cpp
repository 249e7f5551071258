// The tokenizer on any bytes, in every way Pindlo uses it: as decoded text (files), as raw bytes
// (fetched pages, before their encoding is known) and as bytes in a known encoding (fetched pages
// after), whole and head-only, then the two questions asked of a page, its title and its declared
// encoding.

#include "FuzzCheck.h"
#include "TextRules.h"
#include "cHtml.h"
#include "cHtmlTag.h"
#include "cHtmlTekst.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

namespace {

using namespace pindlo;
using pindlo::fuzz::Require;

// The element list written out, so two readings can be compared.
QStringList Elements(const cHtml& html) {
    QStringList out;
    for (int n = 1; n <= html.AntalElementer(); ++n) {
        const cHtmlElement& element = *html.NteElement(n);
        if (const auto* tag = dynamic_cast<const cHtmlTag*>(&element)) {
            out << QStringLiteral("tag ") + tag->Navn() + QStringLiteral(" ") + tag->Html();
        } else if (const auto* text = dynamic_cast<const cHtmlTekst*>(&element)) {
            out << QStringLiteral("text ") + text->Tekst();
            (void)text->TekstUdenHtmlentiteter();
        } else {
            Require(false, "every element is a tag or a text");
        }
    }
    return out;
}

bool EndsTheHead(const QString& element) {
    const QString name = element.section(QLatin1Char(' '), 1, 1);
    return element.startsWith(QStringLiteral("tag ")) && (Equal(name, u"/head") || Equal(name, u"body"));
}

// Head-only reading is the whole reading cut after the tag that ends the head, or nothing
// when the text has no "<head".
void CheckHeadOnly(const QString& text, const QStringList& whole, const QStringList& head) {
    if (!Contains(text, u"<head")) {
        Require(head.isEmpty(), "head-only reads nothing without <head");
        return;
    }
    QStringList expected;
    for (const QString& element : whole) {
        expected << element;
        if (EndsTheHead(element)) {
            break;
        }
    }
    Require(head == expected, "head-only reading is a prefix of the whole reading");
}

void Ask(const cHtml& html) {
    (void)html.Titel();
    (void)html.ContentType();
    if (html.AntalElementer() > 0) {
        Require(html.NteElement(html.AntalElementer()) != nullptr, "the last element is there");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray raw(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString latin1 = QString::fromLatin1(raw);
    const QString utf8 = QString::fromUtf8(raw);

    static const TextEncoding windows1252 = *TextEncoding::FromInternetName(u"windows-1252");
    QStringList wholeLatin1;
    for (bool headOnly : {false, true}) {
        const cHtml fromBytes(raw, headOnly);
        const cHtml fromLatin1(latin1, headOnly);
        const QStringList bytesElements = Elements(fromBytes);
        Require(bytesElements == Elements(fromLatin1), "raw bytes are read one byte per character");
        Require(fromBytes.Titel() == fromLatin1.Titel(), "same title from raw bytes and Latin-1 text");
        Require(fromBytes.ContentType() == fromLatin1.ContentType(), "same encoding either way");
        Ask(fromBytes);
        if (!headOnly) {
            wholeLatin1 = bytesElements;
        } else {
            CheckHeadOnly(latin1, wholeLatin1, bytesElements);
        }

        const cHtml fromText(utf8, headOnly);
        Ask(fromText);
        // Bytes in a known encoding, decoded only as far as the reading needs, read as the whole text.
        Require(Elements(cHtml(raw, TextEncoding::Utf8(), headOnly)) == Elements(fromText),
                "UTF-8 bytes are read as their decoded text");
        Require(Elements(cHtml(raw, windows1252, headOnly)) ==
                    Elements(cHtml(windows1252.Decode(raw), headOnly)),
                "windows-1252 bytes are read as their decoded text");
    }

    (void)cHtml::Tagtype(utf8);
    (void)EncodingFromContentType(utf8);
    return 0;
}
