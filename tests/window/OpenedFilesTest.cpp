// What the window does with files it did not write: it never replaces one unasked, and it shows
// and saves an address read from a file whole.

#include "WindowTestFixture.h"
#include "cHenvisning.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace pindlo::test {
namespace {

class OpenedFiles : public WindowTest {
protected:
    QString WriteFile(const QString& name, const QByteArray& bytes) {
        const QString path = documents.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    static QByteArray Bytes(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }

    QTemporaryDir documents; // not the Desktop folder, which Save As offers otherwise
};

// Files from which no address was read: Save offers the save dialog on the file itself.
TEST_F(OpenedFiles, AFileThatGaveNoAddressIsNeverReplacedUnasked) {
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"Saved page.html", "<html><head><title>A page</title></head><body>Words</body></html>"},
        {"notes.txt", "Shopping list\nmilk\n"},
        {"picture.htm", QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 12)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = WriteFile(QString::fromLatin1(c.name), c.bytes);
        auto* window = NewWindow(FolderItem(path));
        Activate(window);
        EXPECT_TRUE(window->Henvisning()->Arkiveret());
        Type(window, Url("/page"));
        desktop->saveDialogs.clear();

        ASSERT_TRUE(Trigger("FileSave")); // the dialog is cancelled
        ASSERT_EQ(desktop->saveDialogs.size(), 1u);
        EXPECT_EQ(desktop->saveDialogs.front().initialFolder, documents.path());
        EXPECT_EQ(desktop->saveDialogs.front().suggestedName, QString::fromLatin1(c.name));
        EXPECT_EQ(Bytes(path), c.bytes);
        EXPECT_FALSE(window->Henvisning()->Arkiveret());

        // The close question's Save asks the same way.
        desktop->sheetAnswers.push_back(MessageAnswer::Action);
        EXPECT_FALSE(window->Close());
        EXPECT_EQ(desktop->saveDialogs.size(), 2u);
        EXPECT_EQ(Bytes(path), c.bytes);

        // Choosing the file in the dialog replaces it; from then on Save writes without asking.
        desktop->saveAnswers.push_back(path);
        ASSERT_TRUE(Trigger("FileSave"));
        EXPECT_EQ(desktop->saveDialogs.size(), 3u);
        EXPECT_TRUE(window->Henvisning()->Arkiveret());
        ClearField(window);
        Type(window, Url("/other"));
        ASSERT_TRUE(Trigger("FileSave"));
        EXPECT_EQ(desktop->saveDialogs.size(), 3u);
        EXPECT_TRUE(Bytes(path).contains(Url("/other").toUtf8()));
        window->Close();
        LetClosedWindowsGo();
    }
}

TEST_F(OpenedFiles, AForeignPageWithAnAddressIsSavedInPlace) {
    const QString path =
        WriteFile(QStringLiteral("Foreign.html"),
                  "<html><head><meta http-equiv=\"refresh\" content=\"0; url=" + Url("/page").toUtf8() +
                      "\"></head><body></body></html>");
    auto* window = NewWindow(FolderItem(path));
    Activate(window);
    ClearField(window);
    Type(window, Url("/other"));
    ASSERT_TRUE(Trigger("FileSave"));
    EXPECT_TRUE(desktop->saveDialogs.empty());
    EXPECT_EQ(ReadFile(path), Document("Foreign", Url("/other")));
}

TEST_F(OpenedFiles, AnAddressLongerThanAFieldsDefaultLimitIsShownAndSavedWhole) {
    // A long query, as a data address or a tracking link has; the server refuses it, which only
    // means the save finds no title.
    const QString address = Url("/page") + QStringLiteral("?q=") + QString(40'000, QLatin1Char('x'));
    const FolderItem document = WriteDocument(QStringLiteral("Long.html"), QStringLiteral("Long"), address);
    auto* window = NewWindow(document);
    Activate(window);
    EXPECT_EQ(window->Urlfelt()->text(), address);
    EXPECT_EQ(window->Henvisning()->Url(), address);
    EXPECT_TRUE(window->Henvisning()->Arkiveret()); // opening never marks it changed

    window->ArkiverOgLukknap()->click();
    EXPECT_TRUE(desktop->sheets.empty());
    EXPECT_EQ(ReadFile(document.Path()), Document(QStringLiteral("Long"), address));
}

TEST_F(OpenedFiles, OpeningNeverMarksTheDocumentChanged) {
    // Addresses a field might be tempted to change: line breaks, a tab, a NUL inside.
    const QByteArray addresses[] = {"http://a.example/one\ntwo", "http://a.example/one\r\ntwo",
                                    "http://a.example/one\ttwo", QByteArray("http://a.example/one\0two", 24)};
    for (const QByteArray& address : addresses) {
        SCOPED_TRACE(address.toStdString());
        const QString path =
            WriteFile(QStringLiteral("Odd.html"),
                      "<head><meta http-equiv=\"refresh\" content=\"0; url=" + address + "\"></head>");
        auto* window = NewWindow(FolderItem(path));
        ASSERT_NE(window->Henvisning(), nullptr);
        EXPECT_EQ(window->Henvisning()->Url().toUtf8(), address);
        EXPECT_TRUE(window->Henvisning()->Arkiveret());
        EXPECT_TRUE(window->Close()); // no question
        EXPECT_TRUE(desktop->sheets.empty());
        LetClosedWindowsGo();
    }
}

} // namespace
} // namespace pindlo::test
