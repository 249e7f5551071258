// Freedesktop link entries ("[Desktop Entry]", "Type=Link"): written by GLib's GKeyFile at test
// time, or by hand where a desktop writes them differently or they are damaged.
#include "DesktopEntry.h"
#include "ForeignLinkFiles.h"
#include "ReaderTest.h"
#include "Tekster.h"
#include "cHenvisning.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace pindlo {
namespace {

using test::DesktopEntryFile;
using test::ReaderTest;

// An empty derived class gives these tests a suite name of their own while they use what
// ReaderTest offers, such as Write and desktop. GoogleTest wants one fixture class for each suite
// name, so the plain TESTs further down, which need no files, go under another name.
class DesktopLinkEntry : public ReaderTest {};

// A link entry of exactly `size` bytes: the link, then as many tiny groups as fill it.
QByteArray EntryOfSize(qsizetype size) {
    // These four lines take 59 bytes and the closing comment line at least two more, so size must
    // be 61 or larger; below that the count of filler characters would be negative.
    QByteArray entry = "[Desktop Entry]\nType=Link\nName=Big\nURL=http://big.example/\n";
    // Stops with 16 bytes or fewer to go. For the sizes used here a group line is at most 10 bytes
    // long, as in "[g100000]" and its line end, so at least 7 bytes are left for the last line.
    for (int group = 0; entry.size() + 16 < size; ++group)
        entry += "[g" + QByteArray::number(group) + "]\n";
    // One comment line fills the rest to the byte: "#" and the line end take two of the 7 to 16
    // bytes left, and 5 to 14 times x takes the others. The tests on both sides of the limit
    // depend on this exact length.
    return entry + "#" + QByteArray(size - entry.size() - 2, 'x') + "\n";
}

struct EntryCase {
    const char* what;
    const char16_t* fileName;
    QByteArray bytes;
    // An empty string means that the entry is read without error but gives no address.
    const char16_t* url;
    const char16_t* title;
};

const EntryCase kLinks[] = {
    {"as GKeyFile writes it", u"Example.desktop",
     DesktopEntryFile({{"Type", nullptr, "Link"},
                       {"Name", nullptr, "Example site"},
                       {"Icon", nullptr, "text-html"},
                       {"URL", nullptr, "https://example.com/?a=1&b=2"}}),
     u"https://example.com/?a=1&b=2", u"Example site"},
    {"escapes undone", u"Escapes.desktop",
     DesktopEntryFile({{"Type", nullptr, "Link"},
                       {"Name", nullptr, " Two\tparts\\"},
                       {"URL", nullptr, "http://example.com/a\\b\tc"}}),
     u"http://example.com/a\\b\tc", u" Two\tparts\\"},
    {"escapes written by hand", u"Hand.desktop",
     "[Desktop Entry]\nType=Link\nName=\\sSpaced\nURL=\\shttp://example.com/x\\sy\n",
     u"http://example.com/x y", u" Spaced"},
    {"the user's language (English) or else the untranslated name", u"Translated.desktop",
     DesktopEntryFile({{"Type", nullptr, "Link"},
                       {"Name", nullptr, "Plain"},
                       {"Name", "da", "Dansk"},
                       {"URL", nullptr, "https://example.dk/"}}),
     u"https://example.dk/", u"Plain"},
    {"an English name", u"English.desktop",
     DesktopEntryFile({{"Type", nullptr, "Link"},
                       {"Name", nullptr, "Plain"},
                       {"Name", "en", "English"},
                       {"Name", "da", "Dansk"},
                       {"URL", nullptr, "https://example.com/"}}),
     u"https://example.com/", u"English"},
    {"KDE's Link to Location (flags after the key)", u"KDE.desktop",
     "[Desktop Entry]\nIcon=text-html\nName=KDE\nType=Link\nURL[$e]=https://kde.example/$HOME\n",
     u"https://kde.example/$HOME", u"KDE"},
    {"KDE flags after a translated key", u"KDE2.desktop",
     "[Desktop Entry]\nType=Link\nName=KDE\nName[da][$i]=Dansk KDE\nURL[$e] = https://kde.example/\n",
     u"https://kde.example/", u"KDE"},
    {"comments and blank lines first, lines ending in CR LF", u"Comments.desktop",
     "# made by hand\r\n\r\n[Desktop Entry]\r\nType=Link\r\nName=Commented\r\nURL=http://c.example/\r\n",
     u"http://c.example/", u"Commented"},
    {"other groups after the first", u"Actions.desktop",
     "[Desktop "
     "Entry]\nType=Link\nName=First\nURL=http://first.example/\n[Other]\nURL=http://other.example/\n",
     u"http://first.example/", u"First"},
    {"known by its content, not its name", u"link.html",
     "[Desktop Entry]\nType=Link\nName=Content\nURL=http://content.example/\n", u"http://content.example/",
     u"Content"},
    {"a stray line that is neither a group, a key nor a comment", u"Stray.desktop",
     "[Desktop Entry]\nsome words typed by mistake\nType=Link\nName=Stray\n  \t\nURL=http://stray.example/\n",
     u"http://stray.example/", u"Stray"},
    {"no name: the file's name", u"Nameless.desktop", "[Desktop Entry]\nType=Link\nURL=http://n.example/\n",
     u"http://n.example/", u"Nameless.desktop"},
    {"no address", u"Empty.desktop", "[Desktop Entry]\nType=Link\nName=Nothing\n", u"", u"Nothing"},
    {"1 MiB, the largest entry read, most of it groups", u"Big.desktop", EntryOfSize(1024 * 1024),
     u"http://big.example/", u"Big"},
};

// The constructor does the reading, so each link can be judged as soon as it exists.
TEST_F(DesktopLinkEntry, ALinkEntryGivesItsAddressAndName) {
    for (const EntryCase& c : kLinks) {
        SCOPED_TRACE(c.what);
        const QString path = Write(QString::fromUtf16(c.fileName), c.bytes);
        const cHenvisning link{FolderItem(path)};
        EXPECT_EQ(link.Url(), QString::fromUtf16(c.url));
        EXPECT_EQ(link.TitelFraDokument(), QString::fromUtf16(c.title));
        EXPECT_EQ(link.ShortcutFile(), FolderItem(path)); // so that a second opening finds its window
        // Every entry here with an address takes a new one without loss: it is its own document.
        EXPECT_EQ(link.FindesDokument(), !link.Url().isEmpty());
        // The entry without an address is the one exception in the table: it counts as a new link
        // that has not been saved.
        EXPECT_EQ(link.Arkiveret(), link.FindesDokument());
        EXPECT_FALSE(link.FejlVedAabning());
        EXPECT_FALSE(link.ErTjekketPaaInternet());
    }
    // The list is not cleared between the cases, so this one check covers the whole table.
    EXPECT_TRUE(desktop.messageBoxes.isEmpty());
}

// TitelFraDokument gives such an entry the full file name, as "Nameless.desktop" in the table
// above; Titel is the one that drops the ending.
TEST_F(DesktopLinkEntry, TheWindowTitleOfANamelessEntryLosesTheEnding) {
    const cHenvisning link{
        FolderItem(Write(u"Site.desktop"_s, "[Desktop Entry]\nType=Link\nURL=http://s.example/\n"))};
    EXPECT_EQ(link.Titel(), u"Site"_s);
}

TEST_F(DesktopLinkEntry, SavingANewAddressChangesOnlyTheEntrysAddress) {
    const QByteArray entry = "# mine\n[Desktop Entry]\nType=Link\nName=Kept\nName[da]=Beholdt\n"
                             "Icon=web\nURL=http://kept.example/\n";
    const QString path = Write(u"Kept.desktop"_s, entry);
    cHenvisning link{FolderItem(path)};
    // Arkiver is called without a path below, which needs a document to write back to.
    ASSERT_TRUE(link.FindesDokument());
    link.Url(u"https://new.example/a b"_s);
    // The returned optional holds an error, so no value means that the saving succeeded.
    EXPECT_FALSE(link.Arkiver(std::nullopt).has_value());
    EXPECT_TRUE(link.Arkiveret());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Compared byte for byte: the comment, the translated name, the unknown icon and the order of
    // the lines must come through, and the blank in the new address is written as it is, neither
    // as "%20" nor as "\s".
    EXPECT_EQ(file.readAll(), QByteArray("# mine\n[Desktop Entry]\nType=Link\nName=Kept\nName[da]=Beholdt\n"
                                         "Icon=web\nURL=https://new.example/a b\n"));
    EXPECT_EQ(link.TitelFraDokument(), u"Kept"_s);
}

// Has no expected values, since each case must end the same way: an open error, no address and no
// document.
struct RefusedCase {
    const char* what;
    const char16_t* fileName;
    QByteArray bytes;
};

// Most cases carry a URL line, so an address would show up if the type were ignored. The damaged
// entry has its address in a string element, the form a webloc file uses, and must not be read as
// one instead. The type and its key count only in the exact spelling "Type=Link".
const RefusedCase kRefused[] = {
    {"an application's launcher", u"Launcher.desktop",
     DesktopEntryFile({{"Type", nullptr, "Application"},
                       {"Name", nullptr, "Launcher"},
                       {"Exec", nullptr, "touch /tmp/pindlo-must-not-run-this"},
                       {"URL", nullptr, "http://launcher.example/"}})},
    {"a directory", u"Folder.directory",
     "[Desktop Entry]\nType=Directory\nName=Folder\nURL=http://d.example/\n"},
    {"no type", u"Typeless.desktop", "[Desktop Entry]\nName=Typeless\nURL=http://t.example/\n"},
    {"type in lower case", u"Lower.desktop", "[Desktop Entry]\nType=link\nURL=http://l.example/\n"},
    {"type key in lower case", u"LowerKey.desktop", "[Desktop Entry]\ntype=Link\nURL=http://l.example/\n"},
    {"a launcher named like a page", u"page.html",
     "[Desktop Entry]\nType=Application\nExec=true\nURL=http://page.example/\n"},
    {"an entry GKeyFile cannot read", u"Damaged.desktop",
     "[Desktop Entry]\nType=Application\nExec=true\n<string>http://hidden.example/</string>\n"},
    {"a link entry one byte over 1 MiB: refused unread", u"Bigger.desktop", EntryOfSize(1024 * 1024 + 1)},
    {"a link entry of 8 MiB", u"Huge.desktop", EntryOfSize(8 * 1024 * 1024)},
};

TEST_F(DesktopLinkEntry, AnEntryOfAnotherTypeIsRefused) {
    for (const RefusedCase& c : kRefused) {
        SCOPED_TRACE(c.what);
        // Makes the check at the end of the round speak for this case alone.
        desktop.messageBoxes.clear();
        const QString path = Write(QString::fromUtf16(c.fileName), c.bytes);
        const cHenvisning link{FolderItem(path)};
        EXPECT_TRUE(link.FejlVedAabning());
        EXPECT_EQ(link.Url(), QString());
        EXPECT_FALSE(link.FindesDokument());
        // The cause is the same for the oversized entries: they report NotALinkEntry, not
        // TooLarge, because the 1 MiB limit belongs to entries and lies below the one for other
        // files.
        ExpectOpenError(link, path, FileError::Cause::NotALinkEntry);
        EXPECT_TRUE(desktop.messageBoxes.isEmpty());
    }
    // Opening the launcher must not run its Exec line, which would create this file. A file of
    // that name left by something else makes the check fail as well.
    EXPECT_FALSE(QFileInfo::exists(u"/tmp/pindlo-must-not-run-this"_s));
}

// Files that only look a little like entries are read as any other file.
TEST_F(DesktopLinkEntry, OnlyAFirstDesktopEntryGroupMakesAnEntry) {
    struct Case {
        const char* what;
        const char16_t* fileName;
        QByteArray bytes;
        const char16_t* url;
    };
    // The first and last case hold an address but no "[InternetShortcut]" line, so the reading as
    // an ordinary file finds none. The middle one gives its address yet is no document, whereas
    // the same kind of text in a .url file is.
    const Case cases[] = {
        {"the group comes second", u"Second.desktop",
         "[Other]\nA=b\n[Desktop Entry]\nType=Application\nExec=true\nURL=http://second.example/\n", u""},
        {"an internet shortcut with a .desktop name", u"Shortcut.desktop",
         "[InternetShortcut]\nURL=http://shortcut.example/\n", u"http://shortcut.example/"},
        {"the group name in other letter case", u"Case.desktop",
         "[desktop entry]\nType=Application\nURL=http://case.example/\n", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const cHenvisning link{FolderItem(Write(QString::fromUtf16(c.fileName), c.bytes))};
        EXPECT_FALSE(link.FejlVedAabning());
        EXPECT_EQ(link.Url(), QString::fromUtf16(c.url));
        EXPECT_FALSE(link.FindesDokument()); // none of them is an entry Pindlo could write back into
    }
    EXPECT_TRUE(desktop.messageBoxes.isEmpty());
}

// The most specific key that fits is taken. For "sr_RS@latin" there is no key with the country, so
// "sr@latin" is chosen before plain "sr"; "da_DK.UTF-8" drops the encoding and the country and
// ends at "da". It does not work the other way: "de" does not accept "de_AT" and gets the
// untranslated name.
TEST(DesktopEntry, TheNameIsTakenInTheGivenLanguage) {
    const QByteArray entry = DesktopEntryFile({{"Type", nullptr, "Link"},
                                               {"Name", nullptr, "Plain"},
                                               {"Name", "da", "Dansk"},
                                               {"Name", "de_AT", "Österreichisch"},
                                               {"Name", "sr", "Ћирилица"},
                                               {"Name", "sr@latin", "Latinica"},
                                               {"URL", nullptr, "https://example.dk/"}});
    struct Case {
        const char* language;
        const char16_t* name;
    };
    const Case cases[] = {
        {"da", u"Dansk"},
        {"da_DK", u"Dansk"},
        {"da_DK.UTF-8", u"Dansk"},
        {"en", u"Plain"},
        {"en_US", u"Plain"},
        {"de", u"Plain"},
        {"de_AT", u"Österreichisch"},
        {"sr_RS", u"Ћирилица"},
        {"sr_RS@latin", u"Latinica"},
        {"sr@latin", u"Latinica"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // The language is handed in, so the result does not depend on the locale the tests run
        // under.
        const DesktopEntry read(entry, QString::fromLatin1(c.language));
        EXPECT_TRUE(read.IsLink());
        EXPECT_EQ(read.Name(), QString::fromUtf16(c.name));
        EXPECT_EQ(read.Url(), u"https://example.dk/"_s);
    }
}

// The locale an entry's keys are chosen by keeps the environment's modifier, which Qt's name of
// the language has no place for, and only where the environment speaks the user's language.
TEST(DesktopEntry, TheLocaleForKeysKeepsTheModifier) {
    struct Case {
        const char16_t* uiLanguage;
        const char16_t* messages;
        const char16_t* locale;
    };
    // The encoding goes and the modifier stays: "sr_RS.UTF-8@latin" becomes "sr_RS@latin", and the
    // script part "Latn" of Qt's name is left out. An empty value or "C" has no modifier to give,
    // so the user's language is only rewritten with an underscore, "en-US" to "en_US".
    const Case cases[] = {
        {u"sr-Latn-RS", u"sr_RS.UTF-8@latin", u"sr_RS@latin"},
        {u"ca-ES", u"ca_ES.UTF-8@valencia", u"ca_ES@valencia"},
        {u"sr-Latn", u"sr@latin", u"sr@latin"},
        {u"da-DK", u"da_DK.UTF-8", u"da_DK"},
        {u"da", u"", u"da"},
        {u"en-US", u"C", u"en_US"},
        {u"da-DK", u"sr_RS.UTF-8@latin", u"da_DK"}, // the user's language comes first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.messages).toStdString());
        // Both arguments are strings, so exchanging them would still compile: the user's language
        // comes first, the environment's value second.
        EXPECT_EQ(
            DesktopEntry::LocaleForKeys(QString::fromUtf16(c.uiLanguage), QString::fromUtf16(c.messages)),
            QString::fromUtf16(c.locale));
    }
}

} // namespace
} // namespace pindlo
