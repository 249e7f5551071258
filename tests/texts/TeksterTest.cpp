/*
 * Checks the program's texts from three sides: against English wording quoted here, against the
 * Danish Qt Linguist catalogue read straight from its XML, and against the catalogue as compiled
 * into the lookup. Reading the XML separately gives expectations that do not come from the lookup
 * under test. Further tests cover fallback to English, singular and plural forms, placeholders,
 * regional codes and lookups from several threads. The parsed Danish catalogue is loaded once and
 * shared by the tests of a process.
 */
#include "Tekster.h"

#include "../html/QStringPrinter.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <map>
#include <set>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace pindlo {
namespace {

// The texts the link window and the application were designed with, quoted exactly as the program
// must show them (the typos are part of them): the one place a default is written a second time.
struct QuotedText {
    // The text's own function; its argument is the language code.
    QString (*read)(const QString&);
    const char* name;
    const char16_t* english;
};
// Derives the function and the key's name from one word, so the two cannot drift apart.
// QUOTED(kMenuFile, u"&File") becomes { &Tekster::kMenuFile, "kMenuFile", u"&File" }.
#define QUOTED(name, english)                                                                                \
    { &Tekster::name, #name, english }
// The order of the rows matters: row i must be the key at position i of Tekster::Keys(). Keys that
// are not quoted here have to come after these in that list.
const QuotedText kQuoted[] = {
    QUOTED(kEditClear, u"&Delete"),
    QUOTED(kFileQuit, u"&Quit"),
    QUOTED(kFileQuitShortcut, u"Cmd+Q"),
    QUOTED(kApplicationName, u"Pindlo"),
    QUOTED(kMenuFile, u"&File"),
    QUOTED(kMenuEdit, u"&Edit"),
    QUOTED(kMenuUndo, u"&Undo"),
    QUOTED(kMenuFileSave, u"&Save"),
    QUOTED(kMenuCut, u"Cu&t"),
    QUOTED(kMenuCopy, u"&Copy"),
    QUOTED(kMenuPaste, u"&Paste"),
    QUOTED(kEditSelectAll, u"Select &All"),
    QUOTED(kMenuFileOpen, u"&Open..."),
    QUOTED(kMenuFileNew, u"&New"),
    QUOTED(kWindowLabelUrl, u"Url:"),
    QUOTED(kMenuFileClose, u"Close"),
    QUOTED(kOpenDialogText, u"Open a link document"),
    QUOTED(kErrorFileOpen, u"Error opening file."),
    QUOTED(kMenuFileSaveAs, u"Save As..."),
    QUOTED(kSaveDialogCancelButtonCaption, u"Cancel"),
    QUOTED(kSaveDialogDontSaveButtonCaption, u"Don’t Save"),
    QUOTED(kSaveDialogMessage, u"Save link document?"),
    QUOTED(kSaveDialogExplanationExistingDocument, u"If you don’t save the link document, you loose all "
                                                   u"changes made since the link was saved last time."),
    QUOTED(kSaveDialogExplanationNoDocument, u"If you don’t save the pattern, you loose all changes."),
    QUOTED(kSaveDialogSaveButtonCaption, u"Save"),
    QUOTED(kSaveError, u"The link cannot be saved"),
    QUOTED(kSaveErrorButtonCaption, u"OK"),
    QUOTED(kSaveErrorWrongUrl,
           u"The url must start with http:// or https://. Please check the URL to save the link."),
    QUOTED(kErrorFileSave, u"Error saving file."),
    QUOTED(kSaveDialogPromptTextWithDocument, u"Save Link to “^”"),
    QUOTED(kSaveDialogTitle, u"Save Link"),
    QUOTED(kMenuWindow, u"&Window"),
    QUOTED(kSaveDialogPromptTextWithoutDocument, u"Save Link"),
    QUOTED(kGetTitleLabel, u"Gets Title..."),
    QUOTED(kWindowTitleUntitledLink, u"Untitled Link"),
    QUOTED(kEditGetTitle, u"Get Title"),
    QUOTED(kTitleCouldNotBeFoundMessage, u"The Title Could Not Be Found"),
    QUOTED(kWindowAbout, u"About ^..."),
    QUOTED(kCheckUrlServiceUnavailable, u"The server is currently unavailable."),
    QUOTED(kCheckUrlDialogMessage, u"Use redirected URL?"),
    QUOTED(kCheckUrlDialogExplanation,
           u"The entered url is redirected to another url.\rEntered url: ^1\rRedirects to: ^2\rYou can now "
           u"choose to use the url that is redicted to or to use the entered url."),
    QUOTED(kCheckUrlDialogUseRedirectedCaption, u"Use Redirected"),
    QUOTED(kCheckUrlDialogCancelCaption, u"Cancel"),
    QUOTED(kCheckUrlDialogUseEnteredCaption, u"Use Entered"),
    QUOTED(kOkCaption, u"OK"),
    QUOTED(kCheckUrlTitleCouldNotBeFound, u"The document contains no title."),
    QUOTED(kEditOpenInBrowser, u"Open In Browser"),
    QUOTED(kWindowButtonSaveAndClose, u"Save and Close"),
    QUOTED(kAboutText, u"^ is an application to create link documents. A link document contains a link to an "
                       u"internet page (or another internet ressource)."),
    QUOTED(kCheckUrlFileCouldNotBeLoaded, u"Unable to get the file on the internet."),
    QUOTED(kCheckUrlNameResolutionError, u"Name resolution error: A mistyped IP address, or a domain name of "
                                         u"an unknown or unreachable host.\r"),
    QUOTED(kCheckUrlInvalidPortError, u"The port you specified is invalid."),
    QUOTED(kCheckUrlOnInternetIncorrectUrl, u"The url is not a valid url."),
    QUOTED(kCheckUrlRedirectionLabel, u"Checking url for redirection…"),
    QUOTED(kCheckUrlNoContent, u"The fetched page is empty."),
};
#undef QUOTED

// One message of a Qt Linguist catalogue: the English note for the translator and the translation.
struct CatalogueEntry {
    QString english;
    QString translation; // of a text with a count: its form for other counts
    QStringList forms;   // of a text with a count: the Danish forms, for one and for other counts
    QString state;       // the translation's "type": "" when finished, else unfinished, obsolete, vanished
};

// What ReadCatalogue() found. The error is empty when the file was read to its end; after a parse
// error the messages read before it are still in byKey.
struct Catalogue {
    std::map<QString, CatalogueEntry> byKey;
    QStringList repeated; // keys with more than one message, and messages of another context
    QString error;
};

// Reads the catalogue as Qt Linguist and lrelease read it: messages of the context "Tekster".
Catalogue ReadCatalogue(const QString& path) {
    Catalogue catalogue;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        catalogue.error = file.errorString();
        return catalogue;
    }
    QXmlStreamReader xml(&file);
    QString context, key;
    // Collects the parts of the current message until its end tag, where it is stored.
    CatalogueEntry entry;
    bool inTranslation = false;
    // Each turn handles one token. readElementText() also consumes the element's end tag, so the
    // text of a source or an extracomment does not turn up later as loose characters.
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"context") {
            // Cleared so that a context without a name does not pass for the one before it.
            context.clear();
        } else if (xml.isStartElement() && xml.name() == u"name") {
            context = xml.readElementText();
        } else if (xml.isStartElement() && xml.name() == u"message") {
            key.clear();
            // Without this reset a message lacking a note or a translation would inherit those of
            // the message before.
            entry = {};
        } else if (xml.isStartElement() && xml.name() == u"source") {
            key = xml.readElementText();
        } else if (xml.isStartElement() && xml.name() == u"extracomment") {
            entry.english = xml.readElementText();
        } else if (xml.isStartElement() && xml.name() == u"translation") {
            // A finished translation has no type attribute, which gives the empty string here.
            entry.state = xml.attributes().value(u"type"_s).toString();
            inTranslation = true;
        } else if (xml.isStartElement() && xml.name() == u"numerusform") {
            // Forms are kept in file order. Their text is consumed here and so is not added to the
            // translation below.
            entry.forms.append(xml.readElementText());
        } else if (xml.isCharacters() && inTranslation) {
            // Appended rather than assigned, since the reader may deliver one text in several
            // pieces. Between numerusform elements this collects just the white space of the
            // file's layout.
            entry.translation += xml.text();
        } else if (xml.isEndElement() && xml.name() == u"translation") {
            inTranslation = false;
            // For a text with a count the last form replaces that white space: the forms "%n a"
            // and "%n b" leave "%n b" as the translation.
            if (!entry.forms.isEmpty())
                entry.translation = entry.forms.last();
        } else if (xml.isEndElement() && xml.name() == u"message") {
            // A message of another context is listed with its context, as in "Other::kMenuFile",
            // and does not enter byKey. For a repeated key emplace() keeps the first message and
            // reports false, and the key is listed.
            if (context != u"Tekster")
                catalogue.repeated.append(context + u"::"_s + key);
            else if (!catalogue.byKey.emplace(key, entry).second)
                catalogue.repeated.append(key);
        }
    }
    // atEnd() is also true after a parse error, so a broken file ends the loop quietly and has to
    // be detected here.
    if (xml.hasError())
        catalogue.error = xml.errorString();
    return catalogue;
}

// Reads the file on the first call and returns the same object afterwards. The path is fixed when
// the test is compiled.
const Catalogue& Danish() {
    static const Catalogue catalogue = ReadCatalogue(QStringLiteral(PINDLO_DANISH_CATALOGUE));
    return catalogue;
}

// What a translation must carry over from the English: the placeholders callers fill, the menus'
// access-key marks, the line breaks, and how the text ends where the ending means something.
std::map<QString, int> Marks(const QString& text) {
    // The optional digit is matched greedily, so "^1" counts as "^1" and not as "^". "Save Link to
    // “^”" gives one "^", and "&Open..." gives one "&" here and one ending below.
    static const QRegularExpression mark(u"\\^\\d?|%\\d+|%n|&|\\r"_s);
    // Counts without positions: a translation may move a placeholder within the sentence, but may
    // not drop, double or renumber it.
    std::map<QString, int> marks;
    for (const QRegularExpressionMatch& match : mark.globalMatch(text))
        ++marks[match.captured()];
    // The endings are told apart, so three full stops cannot be translated by the single ellipsis
    // character. A final line break is counted twice, as a mark and as an ending, because the
    // count of marks alone would not notice it moving into the middle of the text.
    for (const QString& ending : {u"..."_s, u"…"_s, u"\r"_s}) {
        if (text.endsWith(ending))
            ++marks[u"ends with "_s + ending];
    }
    return marks;
}

// Texts whose Danish words are the same as the English ones.
const std::set<QString> kSameInDanish = {u"kFileQuitShortcut"_s, u"kApplicationName"_s,
                                         u"kSaveErrorButtonCaption"_s, u"kOkCaption"_s, u"kCheckVerdictOk"_s,
                                         u"kCheckStop"_s,
                                         // Only marks and punctuation, the same in both.
                                         u"kWindowMenuTitleAndFile"_s, u"kWindowMenuTitleAndNumber"_s};

TEST(Tekster, QuotedTextsAreExactAndFirstInTheirOrder) {
    const QStringList keys = Tekster::Keys();
    // Ends the test when there are too few keys, as the loop indexes keys by row.
    ASSERT_GE(keys.size(), qsizetype(std::size(kQuoted)));
    for (std::size_t i = 0; i < std::size(kQuoted); ++i) {
        const QuotedText& quoted = kQuoted[i];
        const QString english = QString::fromUtf16(quoted.english);
        SCOPED_TRACE(quoted.name);
        EXPECT_EQ(keys[qsizetype(i)], QLatin1StringView(quoted.name));
        // The same wording must come from the text's own function, from a language that has no
        // catalogue, and from the default looked up by name.
        EXPECT_EQ(quoted.read(u"en"_s), english);
        EXPECT_EQ(quoted.read(u"xx"_s), english); // no such catalogue
        EXPECT_EQ(Tekster::Default(QString::fromLatin1(quoted.name)), english);
    }
}

TEST(Tekster, SpecialCharactersAreKeptByteForByte) {
    // The expected bytes are written as escapes, so they do not depend on how the compiler reads
    // this file's encoding. E2 80 99 is the curly apostrophe, E2 80 9C and E2 80 9D are the curly
    // quotation marks, and E2 80 A6 is the one-character ellipsis. When editing, mind that a
    // hexadecimal digit directly after an escape would be read as part of it.
    EXPECT_EQ(Tekster::kSaveDialogDontSaveButtonCaption(u"en"_s).toUtf8(),
              QByteArray("Don\xE2\x80\x99t Save"));
    EXPECT_EQ(Tekster::kSaveDialogPromptTextWithDocument(u"en"_s).toUtf8(),
              QByteArray("Save Link to \xE2\x80\x9C^\xE2\x80\x9D"));
    EXPECT_EQ(Tekster::kCheckUrlRedirectionLabel(u"en"_s).toUtf8(),
              QByteArray("Checking url for redirection\xE2\x80\xA6"));
    // Three full stops, unlike the ellipsis character in the text above.
    EXPECT_EQ(Tekster::kGetTitleLabel(u"en"_s), u"Gets Title..."_s);
    EXPECT_EQ(Tekster::kCheckUrlDialogExplanation(u"en"_s).toUtf8(),
              QByteArray("The entered url is redirected to another url.\rEntered url: ^1\rRedirects to: "
                         "^2\rYou can now choose to use the url that is redicted to or to use the entered "
                         "url."));
    EXPECT_EQ(Tekster::kCheckUrlNameResolutionError(u"en"_s).toUtf8(),
              QByteArray("Name resolution error: A mistyped IP address, or a domain name of an unknown or "
                         "unreachable host.\r"));
}

TEST(Tekster, EveryKeyHasItsEnglishDefaultWhereNoCatalogueAnswers) {
    for (const QString& key : Tekster::Keys()) {
        SCOPED_TRACE(key.toStdString());
        const QString english = Tekster::Default(key);
        // Trimmed first, so a default of nothing but spaces fails too.
        EXPECT_FALSE(english.trimmed().isEmpty());
        EXPECT_EQ(Tekster::Text(key, u"en"_s), english);
        EXPECT_EQ(Tekster::Text(key, u"xx"_s), english);
    }
}

TEST(Tekster, KeyNamesMayCarryTheModulePrefix) {
    // The name with and without the prefix must reach the same text, in the default language and
    // in a translated one.
    EXPECT_EQ(Tekster::Text(u"Tekster.kMenuFile", u"en"_s), u"&File"_s);
    EXPECT_EQ(Tekster::Text(u"Tekster.kMenuFile", u"da"_s), u"&Filer"_s);
    // Unknown names give an empty text. QString() compares equal to any empty string, so these
    // checks do not tell null from empty.
    EXPECT_EQ(Tekster::Text(u"kNoSuchText", u"en"_s), QString());
    // The prefix alone leaves no key name and is treated like an unknown name.
    EXPECT_EQ(Tekster::Text(u"Tekster.", u"en"_s), QString());
    EXPECT_EQ(Tekster::Text(u"kmenufile", u"en"_s), QString()); // key names count case
    EXPECT_EQ(Tekster::Default(u"kNoSuchText"), QString());
}

TEST(Tekster, DanishCatalogueTranslatesEveryKeyAndNoOther) {
    const Catalogue& danish = Danish();
    // Stops here when the file could not be read or parsed; otherwise the keys would be reported
    // as missing one by one.
    ASSERT_EQ(danish.error, QString());
    EXPECT_EQ(danish.repeated, QStringList());
    const QStringList keys = Tekster::Keys();
    // This loop finds keys that lack Danish, and the one at the end finds Danish without a key.
    // Both are needed to show that the two sets are the same.
    for (const QString& key : keys) {
        SCOPED_TRACE(key.toStdString());
        const auto found = danish.byKey.find(key);
        // An assertion and not an expectation, since found is dereferenced next. The first missing
        // key therefore ends the test.
        ASSERT_NE(found, danish.byKey.end()) << "no Danish in translations/pindlo_da.ts";
        // An empty state means finished, so unfinished, obsolete and vanished translations fail.
        EXPECT_EQ(found->second.state, QString());
        EXPECT_FALSE(found->second.translation.trimmed().isEmpty());
        // A text with a count has the two Danish forms, one and other; any other text none.
        EXPECT_EQ(found->second.forms.size(), Tekster::Default(key).contains(u"%n"_s) ? 2 : 0);
        // The translator reads the English from the note: when it changes, the Danish is due again.
        EXPECT_EQ(found->second.english, Tekster::Default(key)) << "the English changed; revisit the Danish";
    }
    for (const auto& [key, entry] : danish.byKey)
        EXPECT_TRUE(keys.contains(key)) << key.toStdString() << " is in the catalogue but not a text";
}

TEST(Tekster, DanishKeepsWhatCallersAndMenusRelyOn) {
    for (const auto& [key, entry] : Danish().byKey) {
        SCOPED_TRACE(key.toStdString());
        const QString english = Tekster::Default(key);
        // Compares the counts of placeholders, access-key marks, line breaks and meaningful
        // endings. A lost "&" would take away a menu's access key, and a lost "^" would leave the
        // caller nothing to fill.
        EXPECT_EQ(Marks(entry.translation), Marks(english));
        // The translation of a text with a count is its last form, so the first form needs this
        // check of its own. The loop does nothing for other texts.
        for (const QString& form : entry.forms)
            EXPECT_EQ(Marks(form), Marks(english)) << form.toStdString();
        // The list works both ways: a text in it must equal the English, and a text outside it
        // must differ. Translating a listed text differently therefore means taking it off the
        // list.
        if (kSameInDanish.count(key))
            EXPECT_EQ(entry.translation, english);
        else
            EXPECT_NE(entry.translation, english) << "left untranslated";
    }
}

TEST(Tekster, CompiledCatalogueAnswersWhatTheCatalogueSays) {
    const Catalogue& danish = Danish();
    // With an empty catalogue the loop would pass without checking anything.
    ASSERT_FALSE(danish.byKey.empty());
    for (const auto& [key, entry] : danish.byKey) {
        // A plain text is looked up by key and language alone; a text with a count goes through
        // Counted(), which also picks the form and puts in the number.
        if (entry.forms.isEmpty()) {
            EXPECT_EQ(Tekster::Text(key, u"da"_s), entry.translation) << key.toStdString();
            continue;
        }
        // Both forms are indexed next, so any other number of them ends the test.
        ASSERT_EQ(entry.forms.size(), 2) << key.toStdString();
        // The form is copied first because replace() changes the string it is called on, and the
        // catalogue is const. Count 1 must take the first form with "%n" turned into "1".
        EXPECT_EQ(Tekster::Counted(key, 1, u"da"_s), QString(entry.forms[0]).replace(u"%n"_s, u"1"_s));
        // 3 stands for the other counts and must take the second form.
        EXPECT_EQ(Tekster::Counted(key, 3, u"da"_s), QString(entry.forms[1]).replace(u"%n"_s, u"3"_s));
    }
    // A fixed Danish text besides the comparison, so that the file and the lookup cannot both be
    // wrong in the same way unnoticed.
    EXPECT_EQ(Tekster::kWindowTitleUntitledLink(u"da"_s), u"Unavngiven henvisning"_s);
}

// A count takes the form its language gives it: English and Danish say one in the singular and
// every other count, none included, in the plural.
TEST(Tekster, ACountTakesItsLanguagesForm) {
    // The rows hold the counts where forms are easily mixed up: 1 takes the singular, 0 takes the
    // plural, and 21 takes the plural although it ends in 1. The row with 1000 also shows that the
    // number is put in without a thousands separator.
    const struct {
        // Texts with a count have functions that take the count before the language code.
        QString (*read)(int, const QString&);
        int count;
        QString language;
        QString expected;
    } cases[] = {
        {&Tekster::kCheckTrashConfirm, 1, u"en"_s, u"Move 1 file to the trash?"_s},
        {&Tekster::kCheckTrashConfirm, 2, u"en"_s, u"Move 2 files to the trash?"_s},
        {&Tekster::kCheckTrashConfirm, 0, u"en"_s, u"Move 0 files to the trash?"_s},
        {&Tekster::kCheckTrashConfirm, 1, u"da"_s, u"Flyt 1 fil til papirkurven?"_s},
        {&Tekster::kCheckTrashConfirm, 0, u"da"_s, u"Flyt 0 filer til papirkurven?"_s},
        {&Tekster::kCheckTrashConfirm, 21, u"da"_s, u"Flyt 21 filer til papirkurven?"_s},
        {&Tekster::kCheckUndoUpdate, 1, u"en"_s, u"&Undo Update Address (1 file)"_s},
        {&Tekster::kCheckUndoUpdate, 1000, u"en"_s, u"&Undo Update Address (1000 files)"_s},
        {&Tekster::kCheckLinkCount, 1, u"en"_s, u"1 link"_s},
        {&Tekster::kCheckLinkCount, 1, u"da"_s, u"1 henvisning"_s},
        {&Tekster::kCheckLinkCount, 2, u"da"_s, u"2 henvisninger"_s},
    };
    for (const auto& row : cases) {
        // The expected text names the row in a failure message, as the rows have no names.
        SCOPED_TRACE(row.expected.toStdString());
        EXPECT_EQ(row.read(row.count, row.language), row.expected);
    }
    // The same choice of form, reached by key name instead of by the text's own function. An
    // unknown key gives an empty text here as well.
    EXPECT_EQ(Tekster::Counted(u"kCheckUntouched", 1, u"en"_s), u"1 file was left as it was."_s);
    EXPECT_EQ(Tekster::Counted(u"kNoSuchText", 1, u"en"_s), QString());
}

TEST(Tekster, ACatalogueTranslatingOneTextLeavesTheOthersAtTheirDefaults) {
    // pindlo_fo.ts, compiled into this test program only, translates "&File" and nothing else.
    for (const QString& key : Tekster::Keys()) {
        // The fallback is decided for each text, not for the catalogue as a whole: one translated
        // text must not turn the others empty.
        const bool translated = key == u"kMenuFile";
        EXPECT_EQ(Tekster::Text(key, u"fo"_s), translated ? u"&Fíla"_s : Tekster::Default(key))
            << key.toStdString();
    }
    // The text's own function must give the same answer as the lookup by key.
    EXPECT_EQ(Tekster::kMenuFile(u"fo"_s), u"&Fíla"_s);
}

TEST(Tekster, DanishIsFoundForRegionalCodes) {
    // The bare language and both ways of joining a region to it, with an underscore and with a
    // hyphen, must find the one Danish catalogue.
    for (const QString& code : {u"da"_s, u"da_DK"_s, u"da-DK"_s}) {
        SCOPED_TRACE(code.toStdString());
        EXPECT_EQ(Tekster::kWindowTitleUntitledLink(code), u"Unavngiven henvisning"_s);
        EXPECT_EQ(Tekster::kMenuFile(code), u"&Filer"_s);
    }
}

TEST(Tekster, EmptyCodeFollowsTheUsersLanguage) {
    // Has the form language_REGION, such as "da_DK". Passing it explicitly must give the same as
    // leaving the language out.
    const QString users = QLocale::system().name();
    for (const QString& key : Tekster::Keys())
        EXPECT_EQ(Tekster::Text(key), Tekster::Text(key, users)) << key.toStdString();
    // The comparison above holds in any language and has already run; the fixed Danish word below
    // can be checked just under a Danish locale.
    if (QLocale::system().language() != QLocale::Danish)
        GTEST_SKIP() << "the user's language is not Danish here (ctest sets LC_ALL=da_DK.UTF-8)";
    EXPECT_EQ(Tekster::kMenuEdit(), u"R&ediger"_s);
}

TEST(Tekster, PlaceholdersAreFilledAsCallersNeed) {
    // The name is taken from the texts themselves, as it is what the "^" in other texts stands
    // for.
    const QString name = Tekster::kApplicationName(u"en"_s);
    EXPECT_EQ(Tekster::ReplaceAll(Tekster::kWindowAbout(u"en"_s), u"^", name), u"About Pindlo..."_s);
    EXPECT_EQ(Tekster::ReplaceFirst(Tekster::kAboutText(u"en"_s), u"^", name),
              u"Pindlo is an application to create link documents. A link document contains a link to an "
              "internet page (or another internet ressource)."_s);
    // With two placeholders the functions differ: ReplaceFirst() leaves the second "^" alone, and
    // ReplaceAll() fills both. A text without the placeholder comes back unchanged.
    EXPECT_EQ(Tekster::ReplaceFirst(u"^ and ^"_s, u"^", u"x"_s), u"x and ^"_s);
    EXPECT_EQ(Tekster::ReplaceAll(u"^ and ^"_s, u"^", u"x"_s), u"x and x"_s);
    EXPECT_EQ(Tekster::ReplaceFirst(u"none"_s, u"^", u"x"_s), u"none"_s);
    // Two placeholders are filled by two nested calls, the inner one for "^1" and the outer one
    // for "^2".
    const QString explanation = Tekster::ReplaceFirst(
        Tekster::ReplaceFirst(Tekster::kCheckUrlDialogExplanation(u"en"_s), u"^1", u"a.example"_s), u"^2",
        u"https://b.example/"_s);
    // The line breaks are part of the expected text, so both addresses must stand whole on their
    // own lines and in the right order.
    EXPECT_TRUE(explanation.contains(u"\rEntered url: a.example\rRedirects to: https://b.example/\r"_s));
}

TEST(Tekster, LookupFromManyThreadsAtOnce) {
    // Each test runs in a process of its own, so the threads also race to load the catalogues.
    // What each language must give is read beforehand from the catalogue file, not through the lookup.
    const QStringList languages = {u"da"_s, u"de"_s, u"da_DK"_s, u"fr"_s};
    const QStringList keys = Tekster::Keys();
    // Filled in the order of keys before a thread starts. The threads then just read them, so no
    // lock is needed.
    QStringList danish, english;
    for (const QString& key : keys) {
        english.append(Tekster::Default(key));
        const auto found = Danish().byKey.find(key);
        // A key without Danish gets an empty expectation and so counts as a failure below. For a
        // text with a count this is its last form with "%n" still in it, which is what Text() must
        // return.
        danish.append(found == Danish().byKey.end() ? QString() : found->second.translation);
    }
    // One counter for each thread. A thread writes to its own element alone, so the counters need
    // no lock.
    std::vector<int> failures(8, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        // t is captured by value because the loop goes on changing it while the thread runs. The
        // rest is captured by reference and stays alive until the threads are joined.
        threads.emplace_back([&, t] {
            for (int round = 0; round < 50; ++round) {
                // Shifts the language by thread and round, so that neighbouring threads ask for
                // different languages at about the same time. Thread 5 in round 2 gets (5 + 2) % 4
                // = 3, which is "fr", and expects English.
                const int l = (t + round) % languages.size();
                const QStringList& want = (l % 2 == 0) ? danish : english;
                for (int i = 0; i < keys.size(); ++i) {
                    if (Tekster::Text(keys[i], languages[l]) != want[i])
                        ++failures[t];
                }
            }
        });
    }
    // The counters may be read once the threads have been joined, not before.
    for (std::thread& thread : threads)
        thread.join();
    // A failure names its thread and gives the number of wrong lookups out of 50 rounds over the
    // keys.
    for (int t = 0; t < 8; ++t)
        EXPECT_EQ(failures[t], 0) << "thread " << t;
}

} // namespace
} // namespace pindlo
