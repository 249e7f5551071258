// .webloc files in the binary property-list form, as macOS writes them: made by libplist's
// plistutil from XML at test time, and a few damaged by hand; and which value of either form is
// the address.
#include "ForeignLinkFiles.h"
#include "HostilePropertyLists.h"
#include "ReaderTest.h"
#include "cHenvisning.h"

#include <QFileInfo>
#include <QtEndian>

#include <chrono>

using namespace Qt::StringLiterals;

namespace pindlo {
namespace {

using test::BinaryPropertyList;
using test::kListDictionary;
using test::PlistLibDictionary;
using test::ReaderTest;
using test::SharedReferenceList;
using test::SharedStringList;
using test::XmlPropertyList;

class BinaryWebloc : public ReaderTest {
protected:
    // Reads `bytes` as the file `name` and checks that it opened titled by the file's name, as its
    // own saved document where it gave an address; answers the address.
    QString AddressRead(const QString& name, const QByteArray& bytes) {
        const QString path = Write(name, bytes);
        const cHenvisning link{FolderItem(path)};
        EXPECT_EQ(link.TitelFraDokument(), name);
        EXPECT_EQ(link.Titel(), QFileInfo(path).completeBaseName());
        EXPECT_EQ(link.Arkiveret(), link.FindesDokument());
        EXPECT_FALSE(link.FejlVedAabning());
        EXPECT_FALSE(link.ErTjekketPaaInternet());
        EXPECT_EQ(link.ShortcutFile(), FolderItem(path)); // so that a second opening finds its window
        return link.Url();
    }
};

struct ListCase {
    const char* what;
    const char16_t* fileName;
    QByteArray body; // of the top-level dictionary
    const char16_t* url;
};

const ListCase kLists[] = {
    {"ampersand: the list holds the character itself", u"Example.webloc",
     "<key>URL</key><string>http://example.com/?a=1&amp;b=2</string>", u"http://example.com/?a=1&b=2"},
    {"letters beyond ASCII (a UTF-16 string in the binary form)", u"Blå.webloc",
     "<key>URL</key><string>https://example.com/æøå</string>", u"https://example.com/æøå"},
    {"other keys around the address", u"Icon.webloc",
     "<key>Icon</key><data>AAECAw==</data><key>URL</key><string>https://x.example/</string>"
     "<key>Zoom</key><integer>5</integer>",
     u"https://x.example/"},
    {"blanks around the address", u"Blanks.webloc", "<key>URL</key><string>  http://t.example/ \n</string>",
     u"http://t.example/"},
    {"upper-case ending", u"Caps.WEBLOC", "<key>URL</key><string>http://caps.example/</string>",
     u"http://caps.example/"},
    {"known by its content, not its name", u"page.html", "<key>URL</key><string>http://p.example/</string>",
     u"http://p.example/"},
    {"no URL key", u"None.webloc", "<key>Title</key><string>http://title.example/</string>", u""},
    {"URL is not a string", u"Number.webloc", "<key>URL</key><integer>42</integer>", u""},
    {"URL only in a nested dictionary", u"Nested.webloc",
     "<key>Inner</key><dict><key>URL</key><string>http://nested.example/</string></dict>", u""},
    {"markup in a string is not read as XML", u"Markup.webloc",
     "<key>Note</key><string>&lt;string&gt;http://wrong.example/&lt;/string&gt;</string>", u""},
};

TEST_F(BinaryWebloc, TheAddressIsTheUrlStringOfTheTopLevelDictionary) {
    for (const ListCase& c : kLists) {
        SCOPED_TRACE(c.what);
        const QByteArray list = BinaryPropertyList(XmlPropertyList(c.body));
        EXPECT_EQ(AddressRead(QString::fromUtf16(c.fileName), list), QString::fromUtf16(c.url));
    }
    EXPECT_TRUE(desktop.messageBoxes.isEmpty());
}

TEST_F(BinaryWebloc, ATopLevelArrayGivesNoAddress) {
    const QByteArray list = BinaryPropertyList(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<array><dict>"
        "<key>URL</key><string>http://in-array.example/</string></dict></array>\n</plist>\n");
    EXPECT_EQ(AddressRead(QStringLiteral("Array.webloc"), list), QString());
}

// Lists whose other strings and keys would change the address if they were joined to it.
const ListCase kHostileLists[] = {
    {"URL twice: the later one", u"Twice.webloc",
     "<key>URL</key><string>http://bank.example</string><key>URL</key><string>@127.0.0.1:9/</string>",
     u"@127.0.0.1:9/"},
    {"a string under another key is not joined", u"Note.webloc",
     "<key>URL</key><string>http://bank.example</string><key>Note</key><string>@127.0.0.1:9/</string>",
     u"http://bank.example"},
    {"a string before the address is not joined", u"Before.webloc",
     "<key>Note</key><string>http://user@</string><key>URL</key><string>bank.example/</string>",
     u"bank.example/"},
    {"a later URL that is no string leaves none", u"Later.webloc",
     "<key>URL</key><string>http://bank.example/</string><key>URL</key><integer>1</integer>", u""},
    {"a nested URL after the top-level one", u"Inner.webloc",
     "<key>URL</key><string>http://top.example/</string>"
     "<key>Inner</key><dict><key>URL</key><string>http://nested.example/</string></dict>",
     u"http://top.example/"},
    {"a URL in an array is no address", u"Array.webloc",
     "<key>URL</key><array><string>http://in-array.example/</string></array>", u""},
    {"a comment inside the address", u"Comment.webloc",
     "<key>URL</key><string>http://c.example/<!-- note -->page</string>", u"http://c.example/page"},
    {"the key written with a reference", u"Reference.webloc",
     "<key>U&#82;L</key><string>http://ref.example/</string>", u"http://ref.example/"},
};

// The binary form of a dictionary holding "URL" twice, as libplist keeps it (plistutil would
// keep only the later one): a list of four objects, the dictionary and three strings.
QByteArray BinaryListWithUrlTwice(const QByteArray& first, const QByteArray& second) {
    const auto string = [](const QByteArray& text) {
        QByteArray object(1, char(0x50 | text.size()));
        object.append(text);
        return object;
    };
    const QByteArray objects[] = {QByteArray("\xD2\x01\x01\x02\x03", 5), string("URL"), string(first),
                                  string(second)};
    QByteArray list = "bplist00";
    QByteArray offsets;
    for (const QByteArray& object : objects) {
        offsets += char(list.size());
        list += object;
    }
    const quint64 tableAt = quint64(list.size());
    list += offsets + QByteArray(6, '\0') + "\x01\x01";
    for (const quint64 field : {quint64(std::size(objects)), quint64(0), tableAt}) {
        QByteArray bytes(8, '\0');
        qToBigEndian(field, bytes.data());
        list += bytes;
    }
    return list;
}

TEST_F(BinaryWebloc, TheAddressIsTheUrlValueAloneAsPlistlibReadsIt) {
    for (const ListCase& c : kHostileLists) {
        SCOPED_TRACE(c.what);
        const QString expected = QString::fromUtf16(c.url);
        const QByteArray xml = XmlPropertyList(c.body);
        // Python's plistlib reads the same value (none where it is no string).
        EXPECT_EQ(PlistLibDictionary(xml).value(u"URL").toString(), expected);
        EXPECT_EQ(AddressRead(QString::fromUtf16(c.fileName), xml), expected);
        const QByteArray binary = BinaryPropertyList(xml);
        EXPECT_EQ(PlistLibDictionary(binary).value(u"URL").toString(), expected);
        EXPECT_EQ(AddressRead(QString::fromUtf16(c.fileName), binary), expected);
    }
    const QByteArray twice = BinaryListWithUrlTwice("http://bank.example", "@127.0.0.1:9/");
    ASSERT_EQ(PlistLibDictionary(twice).value(u"URL").toString(), u"@127.0.0.1:9/");
    EXPECT_EQ(AddressRead(u"Twice.webloc"_s, twice), u"@127.0.0.1:9/");
    EXPECT_TRUE(desktop.messageBoxes.isEmpty());
}

// A list of `levels` one-element arrays, each holding the next, and a string at the bottom;
// `width` bytes for every object reference and offset.
QByteArray NestedArrays(int levels, int width) {
    auto number = [width](quint64 value) {
        QByteArray bytes(8, '\0');
        qToBigEndian(value, bytes.data());
        return bytes.right(width);
    };
    QByteArray list = "bplist00";
    QByteArray offsets;
    for (int i = 0; i <= levels; ++i) {
        offsets += number(quint64(list.size()));
        list += i < levels ? QByteArray("\xA1") + number(quint64(i) + 1) : QByteArray("\x51x");
    }
    const quint64 tableAt = quint64(list.size());
    list += offsets;
    list += QByteArray(6, '\0') + char(width) + char(width);
    for (const quint64 field : {quint64(levels) + 1, quint64(0), tableAt}) {
        QByteArray bytes(8, '\0');
        qToBigEndian(field, bytes.data());
        list += bytes;
    }
    return list;
}

TEST_F(BinaryWebloc, DamagedAndHostileListsGiveAnEmptyLink) {
    const QByteArray good =
        BinaryPropertyList(XmlPropertyList("<key>URL</key><string>http://e.example/</string>"));
    ASSERT_GT(good.size(), 40);
    ASSERT_EQ(AddressRead(QStringLiteral("Good.webloc"), good), u"http://e.example/");
    // The layout plistutil writes: object 0 the dictionary (marker, key reference, value
    // reference), then the key and the string; the last 32 bytes are the trailer.
    const qsizetype trailer = good.size() - 32;
    const auto changed = [&good](qsizetype at, const QByteArray& bytes) {
        return QByteArray(good).replace(at, bytes.size(), bytes);
    };
    struct Damage {
        const char* what;
        QByteArray bytes;
    };
    const Damage damages[] = {
        {"only the signature", "bplist00"},
        {"cut off by one byte", good.chopped(1)},
        {"cut off in the middle", good.left(good.size() / 2)},
        {"the dictionary holds itself", changed(10, QByteArray(1, '\0'))},
        {"object count beyond the file", changed(trailer + 8, QByteArray::fromHex("4000000000000000"))},
        {"object count of 2^64 - 1", changed(trailer + 8, QByteArray::fromHex("ffffffffffffffff"))},
        {"offset table outside the file", changed(trailer + 24, QByteArray::fromHex("8000000000000000"))},
        {"top object out of range", changed(trailer + 16, QByteArray::fromHex("0000000000000063"))},
        {"object offset past the end", changed(trailer - 1, QByteArray("\xFF"))},
        {"offsets zero bytes wide", changed(trailer + 6, QByteArray(1, '\0'))},
        {"references zero bytes wide", changed(trailer + 7, QByteArray(1, '\0'))},
        {"nested as deep as the size allows", NestedArrays(13090, 2)},
        {"nested a hundred thousand levels", NestedArrays(100000, 4)},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(AddressRead(QStringLiteral("Damaged.webloc"), d.bytes), QString());
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    }
    EXPECT_TRUE(desktop.messageBoxes.isEmpty());
}

// libplist builds an object once for every reference to it. A list is read only when what it
// would build stays within a few thousand nodes, a megabyte of text and 32 levels, counting each
// shared object as often as it is referenced; else it gives an empty link, as a damaged list does.
TEST_F(BinaryWebloc, SharedReferencesCountAsOftenAsTheyAreMet) {
    const QString address = QString::fromLatin1(test::kHostileAddress);
    struct Case {
        const char* what;
        QByteArray list;
        QString url;
    };
    const Case cases[] = {
        {"arrays, 2^10 copies of the address (2,051 nodes)", SharedReferenceList(10), address},
        {"dictionaries, 2^9 copies (2,049 nodes)", SharedReferenceList(9, kListDictionary), address},
        {"a 60 KB string referenced 10 times", SharedStringList(10, 60000), address},
        {"30 arrays, each in the one before (32 levels)", test::NestedList(30), address},
        {"31 arrays, each in the one before", test::NestedList(31), QString()},
        {"4,000 arrays, each in the one before", test::NestedList(4000), QString()},
        {"arrays, 2^12 copies (8,195 nodes)", SharedReferenceList(12), QString()},
        {"dictionaries, 2^11 copies (8,193 nodes)", SharedReferenceList(11, kListDictionary), QString()},
        {"arrays, 2^20 copies (163 bytes)", SharedReferenceList(20), QString()},
        {"arrays, 2^22 copies (171 bytes)", SharedReferenceList(22), QString()},
        {"arrays, 2^24 copies (179 bytes)", SharedReferenceList(24), QString()},
        {"dictionaries, 2^24 copies", SharedReferenceList(24, kListDictionary), QString()},
        {"arrays, 2^200 copies", SharedReferenceList(200), QString()},
        {"a 60 KB string referenced 20 times", SharedStringList(20, 60000), QString()},
        {"a 16 KB string referenced 4,000 times", SharedStringList(4000, 16000), QString()},
    };
    ASSERT_EQ(SharedReferenceList(20).size(), 163);
    ASSERT_EQ(SharedReferenceList(24).size(), 179);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(AddressRead(QStringLiteral("Shared.webloc"), c.list), c.url);
    }
    EXPECT_TRUE(desktop.messageBoxes.isEmpty());
}

} // namespace
} // namespace pindlo
