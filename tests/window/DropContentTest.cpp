// What a drag holds for a link window, read from its data alone.

#include "DropContent.h"

#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

namespace pindlo::test {
namespace {

// Drives DropContent::Read through a table of drags. A row is turned into a fresh QMimeData, Read
// takes what a link window can use from it, and the resulting address, file list and Empty() are
// compared with the row. The table fixes the priorities: the first web URL becomes the address,
// local files keep their order, and text counts only when the drag has no URLs.
struct Row {
    const char* what;
    QList<QUrl> urls; // none: the drag carries text only
    QString text;
    QString address;
    QStringList files;
};

TEST(DropContent, TakesAddressesAndFilesAndLeavesOtherTextToTheField) {
    const Row rows[] = {
        {"a web address as text", {}, "https://example.org/news", "https://example.org/news", {}},
        {"text around an address is trimmed", {}, "  https://example.org/  ", "https://example.org/", {}},
        {"plain words", {}, "just some words", "", {}},
        {"no text at all", {}, "", "", {}},
        {"a web URL", {QUrl("https://example.org/a")}, "", "https://example.org/a", {}},
        {"the first web URL of two",
         {QUrl("https://example.org/a"), QUrl("https://example.org/b")},
         "",
         "https://example.org/a",
         {}},
        {"local files in order",
         {QUrl::fromLocalFile("/tmp/a.webloc"), QUrl::fromLocalFile("/tmp/b.url")},
         "",
         "",
         {"/tmp/a.webloc", "/tmp/b.url"}},
        {"a file and an address",
         {QUrl::fromLocalFile("/tmp/a.html"), QUrl("http://example.org/")},
         "",
         "http://example.org/",
         {"/tmp/a.html"}},
        {"URLs win over the text beside them",
         {QUrl("mailto:someone@example.org")},
         "https://example.org/",
         "",
         {}},
    };
    for (const Row& row : rows) {
        QMimeData data;
        // Left unset when the row has no URLs, so that Read has to fall back on the text.
        if (!row.urls.isEmpty()) {
            data.setUrls(row.urls);
        }
        if (!row.text.isEmpty()) {
            data.setText(row.text);
        }
        const DropContent content = DropContent::Read(&data);
        EXPECT_EQ(content.address, row.address) << row.what;
        EXPECT_EQ(content.files, row.files) << row.what;
        // The mailto row carries both a URL and text, yet gives neither address nor file, so
        // Empty() must be true there.
        EXPECT_EQ(content.Empty(), row.address.isEmpty() && row.files.isEmpty()) << row.what;
    }
}

TEST(DropContent, NoDataHoldsNothing) {
    EXPECT_TRUE(DropContent::Read(nullptr).Empty());
}

} // namespace
} // namespace pindlo::test
