// Dragging the link out of a window: the file it makes (name, format, the bytes Save writes),
// the forms the drag offers, and the direct save into a target's folder, with real files in
// temporary folders and real widgets on the offscreen platform.

#include "LinkDragData.h"
#include "LinkDragIcon.h"
#include "LinkFileWriter.h"
#include "Tekster.h"
#include "WindowTestFixture.h"
#include "cHenvisning.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace pindlo::test {
namespace {

// Checks what leaves a window when its link is dragged. DraggedLinkOf turns a cHenvisning into a
// DraggedLink, holding file name, bytes, address and title, or nothing when the address is not
// acceptable. LinkMimeData then offers that to a drop target as URL, text and text/x-moz-url, and,
// given a DirectSaveChannel, writes the file itself when XdndDirectSave0 is asked for. The tests
// follow this path in order, comparing the dragged bytes with what Arkiver writes, and end with
// the icon in the window's address field.
QByteArray Read(const QString& path) {
    QFile file(path);
    // The marker text makes a missing file differ from an empty one in a comparison.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Has to return void, since a failed ASSERT returns from the function it stands in; it ends Write,
// not the calling test. The file is closed when QFile goes out of scope, so the bytes are written
// out before the caller reads the path.
void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A target that answers with a fixed destination (none: it has not answered).
class FixedTarget : public DirectSaveChannel {
public:
    explicit FixedTarget(std::optional<QByteArray> destination) : pDestination(std::move(destination)) {}
    void Propose(const QString& name) override { proposed = name; }
    std::optional<QByteArray> Destination() const override { return pDestination; }
    QString proposed;

private:
    std::optional<QByteArray> pDestination;
};

// A link whose check results the test sets, as a check that found a title would.
struct CheckedLink : cHenvisning {
    using cHenvisning::SaetUrlTitelOgErTjekketPaaInternet;
};

// Two bytes make one QChar, so 8 bytes give 4 characters; they are taken in the machine's own byte
// order. QString copies them, so the result does not depend on bytes afterwards.
QString FromUtf16(const QByteArray& bytes) {
    return QString(reinterpret_cast<const QChar*>(bytes.constData()), bytes.size() / 2);
}

TEST(LinkDrag, NothingIsDraggedWhileTheAddressIsNotAcceptable) {
    for (const QString& address : {u""_s, u"javascript:alert(1)"_s, u"http://"_s, u"   "_s}) {
        SCOPED_TRACE(address.toStdString());
        cHenvisning link;
        link.Url(address);
        EXPECT_FALSE(DraggedLinkOf(link).has_value());
    }
}

TEST(LinkDrag, ANewLinkGivesTheBytesSaveWrites) {
    const struct {
        QString address;
        QString foundTitle; // what a check found ("" none)
        // Characters such as / : * " < > | each become a hyphen: in Either:Or*News"x"<>| the last
        // four turn into the four hyphens after x. The name con gets an underscore, as Windows
        // reserves it, and leading dots go.
        QString name;
    } rows[] = {
        {u"www.example.org"_s, u""_s, u"Untitled Link.html"_s},
        {u"https://example.org/a?b=\"c\"&d=<e>"_s, u""_s, u"Untitled Link.html"_s},
        {u"https://example.org/news"_s, u"Weekly news"_s, u"Weekly news.html"_s},
        {u"https://example.org/today"_s, u"News / Today <b>"_s, u"News - Today -b-.html"_s},
        // Names any drive and sync service takes.
        {u"https://example.org/either"_s, u"Either:Or*News\"x\"<>|"_s, u"Either-Or-News-x----.html"_s},
        {u"https://example.org/con"_s, u"con"_s, u"con_.html"_s},
        {u"https://example.org/dots"_s, u"...hidden"_s, u"hidden.html"_s},
    };
    QTemporaryDir folder;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.address.toStdString());
        CheckedLink link;
        link.Url(row.address);
        // Without a title from a check the name falls back to Untitled Link, so the rows without
        // one skip this call.
        if (!row.foundTitle.isEmpty())
            link.SaetUrlTitelOgErTjekketPaaInternet(link.Url(), false, row.foundTitle, link.FuldUrl(), true);
        const std::optional<DraggedLink> dragged = DraggedLinkOf(link);
        ASSERT_TRUE(dragged.has_value());
        EXPECT_EQ(dragged->file.name, row.name);
        EXPECT_EQ(dragged->address, link.FuldUrl());
        // Saved under the name the drag gives the file.
        const QTemporaryDir saveFolder;
        const QString saved = QDir(saveFolder.path()).filePath(dragged->file.name);
        // Arkiver returns an error if it failed, so no value means the file was written. The drag
        // was taken before this, so saving cannot have shaped its bytes.
        ASSERT_FALSE(link.Arkiver(FolderItem(saved)).has_value());
        EXPECT_EQ(dragged->file.bytes, Read(saved));
    }
}

TEST(LinkDrag, AnOpenedFileGivesAFileOfItsOwnFormat) {
    const struct {
        const char* fileName;
        QByteArray bytes;
        QString ending;
        // Tells the two .webloc rows apart, where the ending is the same: one is XML, the other
        // starts with bplist00.
        QByteArray startsWith;
    } rows[] = {
        {"News.html", LinkFileBytes(LinkFormatId::Html, u"https://example.org/news"_s, u"News"_s), u".html"_s,
         "<!DOCTYPE html>"},
        {"News.url", "[InternetShortcut]\r\nURL=https://example.org/news\r\nIconIndex=3\r\n", u".url"_s,
         "[InternetShortcut]"},
        {"News.website", "[InternetShortcut]\r\nURL=https://example.org/news\r\n", u".website"_s,
         "[InternetShortcut]"},
        {"News.webloc", LinkFileBytes(LinkFormatId::Webloc, u"https://example.org/news"_s, {}), u".webloc"_s,
         "<?xml"},
        {"Binary.webloc", LinkFileBytes(LinkFormatId::WeblocBinary, u"https://example.org/news"_s, {}),
         u".webloc"_s, "bplist00"},
        {"News.desktop", "[Desktop Entry]\nType=Link\nName=News\nURL=https://example.org/news\n",
         u".desktop"_s, "[Desktop Entry]"},
    };
    QTemporaryDir folder;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.fileName);
        const QString path = folder.filePath(QString::fromLatin1(row.fileName));
        Write(path, row.bytes);
        cHenvisning link{FolderItem(path)};
        ASSERT_FALSE(link.FejlVedAabning());
        // The new address makes the dragged bytes differ from those on disk; otherwise the checks
        // below could not tell a fresh file from a copy of the old one.
        link.Url(u"https://example.org/moved"_s);
        const std::optional<DraggedLink> dragged = DraggedLinkOf(link);
        ASSERT_TRUE(dragged.has_value());
        EXPECT_TRUE(dragged->file.name.endsWith(row.ending)) << dragged->file.name.toStdString();
        EXPECT_TRUE(dragged->file.bytes.startsWith(row.startsWith));
        EXPECT_TRUE(dragged->file.bytes.contains("example.org/moved"));
        // Must come before Arkiver(), which overwrites path.
        EXPECT_EQ(Read(path), row.bytes); // the opened file itself is left as it was
        // Save writes the document in place: exactly the dragged bytes.
        ASSERT_FALSE(link.Arkiver().has_value());
        EXPECT_EQ(dragged->file.bytes, Read(path));
    }
}

TEST(LinkDrag, OffersTheFileAndTheAddressInEveryForm) {
    const DraggedLink link{.file = {.name = u"Weekly news.html"_s, .bytes = "<html>link</html>"},
                           .address = u"https://example.org/news"_s,
                           .title = u"Weekly news"_s};
    const QString copy = LinkDragIcon::CopyForDrag(link.file);
    ASSERT_FALSE(copy.isEmpty());
    EXPECT_EQ(QFileInfo(copy).fileName(), link.file.name);
    EXPECT_EQ(Read(copy), link.file.bytes);
    // The private folder is the user's alone.
    const QFileInfo privateFolder(QFileInfo(QFileInfo(copy).path()).path());
    // Masks out the owner's bits, so that any group or other permission left makes the comparison
    // fail.
    EXPECT_EQ(privateFolder.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                             QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
              QFile::Permissions());
    // Each drag its own copy: an earlier one a target may still read is not touched.
    EXPECT_NE(LinkDragIcon::CopyForDrag(link.file), copy);

    const struct { bool directSave; } rows[] = {{true}, {false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.directSave);
        const LinkMimeData data(link, copy,
                                row.directSave ? std::make_shared<FixedTarget>(std::nullopt) : nullptr);
        EXPECT_EQ(data.formats().contains(u"XdndDirectSave0"_s), row.directSave);
        EXPECT_EQ(data.urls(), QList<QUrl>{QUrl::fromLocalFile(copy)});
        EXPECT_EQ(data.text(), link.address);
        EXPECT_EQ(FromUtf16(data.data(u"text/x-moz-url"_s)), link.address + u'\n' + link.title);
    }
    // Without a copy no file is offered; the address still is.
    const LinkMimeData withoutCopy(link, {}, nullptr);
    EXPECT_FALSE(withoutCopy.hasUrls());
    EXPECT_EQ(withoutCopy.text(), link.address);
}

TEST(LinkDrag, DirectSaveWritesWhereTheTargetSaysAndNeverOverAFile) {
    const QByteArray bytes = "<html>dragged</html>";
    const DraggedLink link{.file = {.name = u"News.html"_s, .bytes = bytes},
                           .address = u"https://example.org/news"_s,
                           .title = u"News"_s};
    QTemporaryDir folder;
    const QByteArray base = QUrl::fromLocalFile(folder.path()).toEncoded();
    const QByteArray host = QSysInfo::machineHostName().toUtf8();
    const struct {
        const char* name;
        std::optional<QByteArray> destination;
        const char* existing; // a file already there, by name ("" none)
        // S: the file was written. E: no usable place on this computer was named, and no error is
        // reported. F: the place is local but writing failed, which is also told as a FileError.
        QByteArray answer;
        const char* written; // the file made ("" none)
    } rows[] = {
        {"plain", base + "/a.html", "", "S", "a.html"},
        {"taken name", base + "/b.html", "b.html", "S", "b 2.html"},
        {"two taken", base + "/c.html", "c.html|c 2.html", "S", "c 3.html"},
        {"localhost", "file://localhost" + base.mid(7) + "/d.html", "", "S", "d.html"},
        {"this host", "file://" + host + base.mid(7) + "/e.html", "", "S", "e.html"},
        {"escaped", base + "/f%20g.html", "", "S", "f g.html"},
        {"trailing NUL", base + "/h.html" + QByteArray(1, '\0'), "", "S", "h.html"},
        {"a folder", base + "/sub", "sub/", "S", "sub/News.html"},
        {"another computer", "file://elsewhere.invalid" + base.mid(7) + "/i.html", "", "E", ""},
        {"not a file", "https://example.org/j.html", "", "E", ""},
        {"no answer", std::nullopt, "", "E", ""},
        {"garbage", "\x01\x02 not a URI", "", "E", ""},
        {"missing folder", base + "/missing/k.html", "", "F", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QMap<QString, QByteArray> before;
        for (const QString& existing : QString::fromUtf8(row.existing).split(u'|', Qt::SkipEmptyParts)) {
            if (existing.endsWith(u'/')) {
                ASSERT_TRUE(QDir(folder.path()).mkpath(existing));
                continue;
            }
            // Contents carry the file's own name, so overwriting or mixing up files shows in the
            // last comparison.
            const QByteArray old = "old " + existing.toUtf8();
            Write(folder.filePath(existing), old);
            before[existing] = old;
        }
        // The rows share one folder and files pile up, so the later count is compared with this
        // one and not with a fixed number. Hidden files are listed too, so a leftover temporary
        // file would be noticed.
        const QStringList listed = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
        std::vector<FileError> told;
        LinkMimeData data(link, {}, std::make_shared<FixedTarget>(row.destination));
        // Set before the data is asked for, since that request is what saves. told is declared
        // before data and so outlives the callback holding a reference to it.
        data.OnSaveFailure([&told](const FileError& error) { told.push_back(error); });
        EXPECT_EQ(data.data(u"XdndDirectSave0"_s), row.answer);
        // A target that asks again gets the same answer and no second file.
        EXPECT_EQ(data.data(u"XdndDirectSave0"_s), row.answer);
        const QString written = QString::fromUtf8(row.written);
        if (!written.isEmpty()) {
            EXPECT_EQ(data.SavedPath(), folder.filePath(written));
            EXPECT_EQ(Read(folder.filePath(written)), bytes);
        } else {
            EXPECT_TRUE(data.SavedPath().isEmpty());
        }
        const QStringList now = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
        EXPECT_EQ(now.size(), listed.size() + (written.isEmpty() || written.contains(u'/') ? 0 : 1));
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            EXPECT_EQ(Read(folder.filePath(it.key())), it.value());
        }
        EXPECT_EQ(data.SaveError().has_value(), row.answer == "F");
        // Although the data was asked for twice, a failure is told once.
        ASSERT_EQ(told.size(), row.answer == "F" ? 1u : 0u);
        if (!told.empty()) {
            EXPECT_EQ(told.front().path, folder.filePath(u"missing/k.html"_s));
        }
    }
}

class LinkDragWindowTest : public WindowTest {};

TEST_F(LinkDragWindowTest, TheIconSitsInTheFieldAndFollowsTheAddress) {
    wVindueHenvisningsdokument* window = NewWindow();
    LinkDragIcon* icon = window->Urlfelt()->findChild<LinkDragIcon*>();
    ASSERT_NE(icon, nullptr);
    // Before the text, which starts after it.
    EXPECT_GE(window->Urlfelt()->textMargins().left(), icon->geometry().right());
    EXPECT_TRUE(window->Urlfelt()->rect().contains(icon->geometry()));
    EXPECT_EQ(icon->accessibleName(), Tekster::kWindowDragIconName());
    EXPECT_EQ(icon->accessibleDescription(), Tekster::kWindowDragIconDescription());
    EXPECT_EQ(icon->focusPolicy(), Qt::NoFocus);
    const struct {
        QString address;
        bool enabled;
    } rows[] = {
        {u""_s, false}, {u"www.example.org"_s, true}, {u"javascript:void(0)"_s, false}, {Url("/page"), true}};
    // Enabled goes false, true, false, true, so the icon has to switch both on and off as the text
    // changes.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.address.toStdString());
        window->Urlfelt()->setText(row.address);
        EXPECT_EQ(icon->isEnabled(), row.enabled);
    }
}

} // namespace
} // namespace pindlo::test
