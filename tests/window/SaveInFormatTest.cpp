// Saving in the link's own format: an opened shortcut is saved back into itself, Save As writes
// the type chosen in its dialog, and a shortcut that cannot be written back says so.

#include "InterruptingDesktop.h"
#include "WindowTestFixture.h"
#include "cHenvisning.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace pindlo::test {
namespace {

// Takes shortcut files through a window and back: bytes are written to the desktop folder, opened
// as a link, saved by a menu command and compared with what is then on disk. The helpers use plain
// QFile access, so line ends and binary content are compared exactly as stored. A window must be
// active before Trigger, because the commands act on the front one.
class SaveInFormat : public WindowTest {
protected:
    // Opened without the Text flag, so line ends reach the disk as given. The QFile closes when it
    // goes out of scope, which flushes the bytes before the path is opened again.
    QString WriteOnDesktop(const QString& name, const QByteArray& bytes) const {
        const QString path = PathOnDesktop(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // A file that cannot be opened gives an empty array, so a missing file fails in the caller's
    // comparison.
    static QByteArray Bytes(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    wVindueHenvisningsdokument* OpenedWindow(const QString& path) {
        auto* window = NewWindow(FolderItem(path));
        Activate(window);
        return window;
    }
};

// Just the address may change. The CRLF line ends and the IconIndex entry would be lost if the
// file were built anew instead of edited.
TEST_F(SaveInFormat, SaveWritesTheNewAddressBackIntoTheOpenedShortcut) {
    const QByteArray before = "[InternetShortcut]\r\nURL=" + Url("/page").toUtf8() + "\r\nIconIndex=1\r\n";
    const QString path = WriteOnDesktop(u"Site.url"_s, before);
    auto* window = OpenedWindow(path);
    EXPECT_TRUE(window->Henvisning()->Arkiveret());
    ClearField(window);
    Type(window, Url("/other"));

    ASSERT_TRUE(Trigger("FileSave"));

    EXPECT_TRUE(desktop->saveDialogs.empty());
    EXPECT_TRUE(desktop->messageBoxes.isEmpty());
    EXPECT_EQ(Bytes(path), "[InternetShortcut]\r\nURL=" + Url("/other").toUtf8() + "\r\nIconIndex=1\r\n");
    EXPECT_TRUE(window->Henvisning()->Arkiveret());
    ASSERT_TRUE(window->Document().has_value());
    EXPECT_EQ(window->Document()->Path(), path);
}

TEST_F(SaveInFormat, AShortcutThatCannotBeWrittenBackSaysSoAndOffersSaveAs) {
    // URL stands in two sections, which makes this a shortcut that cannot be written back.
    const QByteArray before =
        "[InternetShortcut]\nURL=" + Url("/page").toUtf8() + "\n[Other]\nURL=" + Url("/page").toUtf8() + "\n";
    const QString path = WriteOnDesktop(u"Twice.url"_s, before);
    auto* window = OpenedWindow(path);
    desktop->saveAnswers.push_back(std::nullopt);

    ASSERT_TRUE(Trigger("FileSave"));

    ASSERT_EQ(desktop->messageBoxes.size(), 1);
    EXPECT_EQ(desktop->messageBoxes.front(), "Error saving file.");
    EXPECT_TRUE(desktop->messageBoxExplanations.front().startsWith(path + u'\n'));
    EXPECT_TRUE(desktop->messageBoxExplanations.front().contains(u"without losing"_s));
    ASSERT_EQ(desktop->saveDialogs.size(), 1u);
    EXPECT_EQ(desktop->saveDialogs.front().selectedType, 0); // a new link document, as before
    EXPECT_EQ(Bytes(path), before);
    EXPECT_FALSE(window->Henvisning()->Arkiveret());
}

TEST_F(SaveInFormat, SaveAsWritesTheChosenTypeAndLaterSavesKeepIt) {
    auto* window = NewWindow();
    Activate(window);
    Type(window, Url("/page"));
    ASSERT_TRUE(WaitFor([window] { return window->WindowTitle() == "Weekly news"; }));
    const QString path = PathOnDesktop(u"Weekly news.webloc"_s);
    desktop->saveAnswers.push_back(path);
    // An index into the dialog's filter, counted from zero: link document 0, Internet shortcut 1,
    // XML web location 2, binary 3. Types 2 and 3 share the extension webloc, so the path alone
    // could not choose between them.
    desktop->saveTypeAnswers.push_back(3); // the binary web location

    ASSERT_TRUE(Trigger("FileSaveAs"));

    ASSERT_EQ(desktop->saveDialogs.size(), 1u);
    EXPECT_EQ(desktop->saveDialogs.front().suggestedName, "Weekly news.html");
    // Binary property lists begin with these bytes, so this tells the file from its XML sibling.
    EXPECT_TRUE(Bytes(path).startsWith("bplist00"));
    EXPECT_EQ(window->Henvisning()->DocumentFormat(), LinkFormatId::WeblocBinary);
    EXPECT_EQ(window->WindowTitle(), "Weekly news");

    ClearField(window);
    Type(window, Url("/other"));
    ASSERT_TRUE(Trigger("FileSave"));
    EXPECT_EQ(desktop->saveDialogs.size(), 1u);
    EXPECT_TRUE(Bytes(path).startsWith("bplist00"));
    EXPECT_EQ(cHenvisning{FolderItem(path)}.Url(), Url("/other"));
}

TEST_F(SaveInFormat, SaveAsOfAnOpenedShortcutOffersItsOwnType) {
    const QString path = WriteOnDesktop(
        u"Entry.desktop"_s, "[Desktop Entry]\nType=Link\nName=Entry\nURL=" + Url("/page").toUtf8() + "\n");
    OpenedWindow(path);
    desktop->saveAnswers.push_back(std::nullopt);

    ASSERT_TRUE(Trigger("FileSaveAs"));

    ASSERT_EQ(desktop->saveDialogs.size(), 1u);
    // The last of the six types in the filter, the desktop link.
    EXPECT_EQ(desktop->saveDialogs.front().selectedType, 5);
    EXPECT_TRUE(desktop->saveDialogs.front().suggestedName.endsWith(u".desktop"_s));
}

} // namespace
} // namespace pindlo::test
