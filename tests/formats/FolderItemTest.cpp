/*
 * Checks FolderItem against real files in a temporary folder: what it answers about a file, a
 * folder and a missing path, how it holds a relative path, and when two SaveInfo() values are
 * equal. The fixture builds the folder anew for each test, so no test sees another's files.
 */
#include "FolderItem.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace pindlo {
namespace {

class FolderItemTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QFile file(dir.filePath(u"My Link.html"_s));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Paths through "/sub/.." need this folder on disk to lead back to the file.
        ASSERT_TRUE(QDir(dir.path()).mkdir(u"sub"_s));
    }
    QTemporaryDir dir;
};

TEST_F(FolderItemTest, AnswersAboutAFile) {
    const FolderItem item(dir.filePath(u"My Link.html"_s));
    EXPECT_TRUE(item.Exists());
    EXPECT_TRUE(item.IsReadable());
    EXPECT_FALSE(item.IsFolder());
    EXPECT_EQ(item.Name(), u"My Link.html"_s);
    EXPECT_EQ(item.DisplayName(), u"My Link.html"_s);

    const FolderItem folder(dir.path());
    EXPECT_TRUE(folder.Exists());
    EXPECT_TRUE(folder.IsFolder());

    const FolderItem missing(dir.filePath(u"gone.html"_s));
    EXPECT_FALSE(missing.Exists());
    EXPECT_FALSE(missing.IsReadable());
    EXPECT_FALSE(missing.IsFolder());
    EXPECT_EQ(missing.Name(), u"gone.html"_s);
}

TEST_F(FolderItemTest, RelativePathsBecomeAbsolute) {
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const FolderItem item(u"My Link.html"_s);
    // The working folder belongs to the whole process, so it is put back before the checks, which
    // must hold from elsewhere.
    QDir::setCurrent(previous);
    EXPECT_TRUE(QDir::isAbsolutePath(item.Path()));
    EXPECT_EQ(item.SaveInfo(), FolderItem(dir.filePath(u"My Link.html"_s)).SaveInfo());
    EXPECT_TRUE(item.Exists()); // still the same file after the working folder changed
}

TEST_F(FolderItemTest, SaveInfoIsEqualExactlyForTheSameFile) {
    const QString file = dir.filePath(u"My Link.html"_s);
    const QString roundabout = dir.path() + u"/sub/../My Link.html"_s;
    // A symbolic link: its SaveInfo() must be that of the file it points to.
    ASSERT_TRUE(QFile::link(file, dir.filePath(u"alias.html"_s)));
    EXPECT_EQ(FolderItem(roundabout).SaveInfo(), FolderItem(file).SaveInfo());
    EXPECT_EQ(FolderItem(dir.filePath(u"alias.html"_s)).SaveInfo(), FolderItem(file).SaveInfo());
    // Needs a file system that tells letter case apart, where this name is a missing file.
    EXPECT_NE(FolderItem(dir.filePath(u"my link.html"_s)).SaveInfo(), FolderItem(file).SaveInfo());
    // A file that does not exist yet is compared by its cleaned path.
    EXPECT_EQ(FolderItem(dir.path() + u"/sub/../new.html"_s).SaveInfo(),
              QDir::cleanPath(dir.filePath(u"new.html"_s)));
}

} // namespace
} // namespace pindlo
