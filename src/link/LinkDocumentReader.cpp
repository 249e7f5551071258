// The link-document reader: a link from an HTML file, a .webloc property list (XML or
// binary), a .website / .url internet shortcut or a desktop entry of type Link.

#include "BinaryPropertyList.h"
#include "Desktop.h"
#include "DesktopEntry.h"
#include "Tekster.h"
#include "TextEncoding.h"
#include "TextRules.h"
#include "cHenvisning.h"
#include "cHtml.h"
#include "cHtmlTag.h"
#include "cHtmlTekst.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringList>

#include <optional>

using namespace Qt::StringLiterals;

namespace pindlo {

namespace {

// A link document is a few hundred bytes; anything beyond this is not one, and reading it
// whole could exhaust memory.
constexpr qint64 kLargestDocument = 64 * 1024 * 1024;

// The whole file, or none when it cannot be read. Only regular files are read: a pipe or a
// device would block or never end.
std::optional<QByteArray> ReadBytes(const QString& path) {
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kLargestDocument)
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError || bytes.size() > kLargestDocument)
        return std::nullopt;
    return bytes;
}

// Shortcut files become a new link; only HTML files become the link's document.
bool IsShortcutFile(const QString& name) {
    return EndsWith(name, u".webloc") || EndsWith(name, u".website") || EndsWith(name, u".url") ||
           EndsWith(name, u".desktop");
}

// The language the user's texts are shown in, as a locale name ("da", "en_US").
QString UserLanguage() {
    const QStringList languages = QLocale::system().uiLanguages();
    return languages.isEmpty() ? QString() : QString(languages.first()).replace(u'-', u'_');
}

void ShowOpenError() {
    Desktop::Current().MessageBox(Tekster::kErrorFileOpen());
}

// The address of a refresh meta element's content value ("0; url='...'"), or none.
std::optional<QString> AddressFromRefresh(const QString& content) {
    const qsizetype semicolon = content.indexOf(u';');
    if (semicolon < 0)
        return std::nullopt;
    QString c = Trimmed(QStringView(content).mid(semicolon + 1));
    if (!StartsWith(c, u"url"))
        return std::nullopt;
    c = Trimmed(QStringView(c).mid(3));
    if (!c.startsWith(u'='))
        return std::nullopt;
    c = Trimmed(QStringView(c).mid(1));
    // Quotes come off pair by pair, also nested pairs of different kinds.
    while (!c.isEmpty() && (c.front() == u'\'' || c.front() == u'"') && c.back() == c.front()) {
        c = c.size() == 1 ? QString() : Trimmed(QStringView(c).mid(1, c.size() - 2));
    }
    return c;
}

} // namespace

cHenvisning::cHenvisning(const std::optional<FolderItem>& file) {
    Url(QString());
    pTitelFraDokument.clear();
    pDokument.reset();
    pArkiveret = true;
    pFejlVedAabning = false;

    if (!file || !file->Exists() || !file->IsReadable() || file->IsFolder())
        return;

    const std::optional<QByteArray> bytes = ReadBytes(file->Path());
    if (!bytes) {
        pFejlVedAabning = true;
        ShowOpenError();
        return;
    }
    // Binary lists and desktop entries are known by their content and are never written over
    // with HTML, whatever their name; everything else is read as text by both parsers.
    bool shortcutByContent = true;
    QString shortcutTitle = file->DisplayName();
    if (BinaryPropertyList::HasSignature(*bytes)) {
        Url(BinaryPropertyList::Url(*bytes));
    } else if (const DesktopEntry entry(*bytes, UserLanguage()); entry.IsEntry()) {
        // Any other type (an application's launcher, say) is refused rather than trusted.
        if (!entry.IsLink()) {
            pFejlVedAabning = true;
            ShowOpenError();
            return;
        }
        Url(entry.Url());
        if (!Trimmed(entry.Name()).isEmpty())
            shortcutTitle = entry.Name();
    } else {
        shortcutByContent = false;
        const QString text = TextEncoding::DecodeUtf8(*bytes);
        SaetTitelOgUrlAfWebsitefil(text);
        SaetTitelOgUrlAfHtml(text);
    }

    if (shortcutByContent || IsShortcutFile(file->Name())) {
        pTitelFraDokument = shortcutTitle;
        pDokument.reset();
        pArkiveret = false;
    } else {
        pDokument = file;
        pArkiveret = true;
    }
}

void cHenvisning::SaetTitelOgUrlAfHtml(const QString& text) {
    QString address;
    bool inTitle = false;
    bool inString = false;
    pTitelFraDokument.clear();

    const cHtml html(text, Contains(text, u"<head"));
    for (int n = 1; n <= html.AntalElementer(); ++n) {
        const cHtmlElement& element = html.NteElement(n);
        if (const auto* tag = dynamic_cast<const cHtmlTag*>(&element)) {
            const QString& name = tag->Navn();
            if (Equal(name, u"title")) {
                inTitle = true;
            } else if (Equal(name, u"/title")) {
                inTitle = false;
            } else if (Equal(name, u"string")) {
                inString = true;
            } else if (Equal(name, u"/string")) {
                inString = false;
            } else if (Equal(name, u"meta") && tag->FindesAttribut(u"http-equiv") &&
                       tag->FindesAttribut(u"content") &&
                       Equal(tag->Attributvaerdi(u"http-equiv"), u"refresh")) {
                if (const std::optional<QString> found = AddressFromRefresh(tag->Attributvaerdi(u"content")))
                    address = *found;
            }
        } else if (const auto* tekst = dynamic_cast<const cHtmlTekst*>(&element)) {
            if (inTitle)
                pTitelFraDokument += tekst->TekstUdenHtmlentiteter();
            else if (inString)
                address += tekst->Tekst();
        }
    }
    if (!address.isEmpty())
        Url(address);
}

void cHenvisning::SaetTitelOgUrlAfWebsitefil(const QString& text) {
    QString unified = text;
    unified.replace(u"\r\n"_s, u"\n"_s);
    unified.replace(u'\r', u'\n');

    bool sectionSeen = false;
    QString address;
    for (QStringView line : QStringView(unified).split(u'\n')) {
        if (Equal(line, u"[InternetShortcut]"))
            sectionSeen = true;
        else if (StartsWith(line, u"URL="))
            address = Trimmed(line.mid(4));
    }
    if (sectionSeen && !address.isEmpty())
        Url(address);
}

} // namespace pindlo
