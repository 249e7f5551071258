// The open dialog shows every kind of link document at once, and each kind on its own.
#include "DialogWatch.h"
#include "LinkFormat.h"
#include "QtDesktop.h"

#include <QDir>
#include <QFileDialog>

#include <gtest/gtest.h>

namespace pindlo {
namespace {

// Checks how the list of file filters for the open dialog is put together: a combined filter comes
// first, then each kind in its given order, and the real dialog adds one for all files. Patterns
// takes a filter apart so its wildcards can be tried on file names.
QStringList Patterns(const QString& filter) {
    // Only the last parentheses count: "text/html (*.htm *.html)" gives "*.htm" and "*.html".
    const qsizetype open = filter.lastIndexOf(QLatin1Char('('));
    return filter.mid(open + 1, filter.lastIndexOf(QLatin1Char(')')) - open - 1)
        .split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

TEST(OpenFilters, TheFirstFilterAdmitsEveryTypeTheOthersFollowInOrder) {
    const QStringList filters = QtDesktop::OpenFilters(LinkFormat::OpenFilter());
    // The combined filter plus five kinds.
    ASSERT_EQ(filters.size(), 6);
    EXPECT_EQ(filters.mid(1), LinkFormat::OpenFilter().split(QStringLiteral(";;")));
    const QStringList first = Patterns(filters.first());
    for (const char* name : {"a.html", "b.htm", "c.webloc", "d.website", "e.url", "f.desktop"})
        EXPECT_TRUE(QDir::match(first, QString::fromLatin1(name))) << name;
    EXPECT_FALSE(QDir::match(first, QStringLiteral("notes.txt")));
}

TEST(OpenFilters, ASingleOrMalformedListStaysAsItIs) {
    EXPECT_EQ(QtDesktop::OpenFilters(FileType::Html().Filter()), QStringList({FileType::Html().Filter()}));
    // The part "b" has no patterns, so the list is split but gets no combined filter.
    EXPECT_EQ(QtDesktop::OpenFilters(QStringLiteral("a (*.a);;b")),
              QStringList({QStringLiteral("a (*.a)"), QStringLiteral("b")}));
}

// The real dialog ends its list with every file, for pages saved under another name.
TEST(OpenFilters, TheDialogOffersAllFilesLast) {
    QtDesktop desktop;
    QStringList offered;
    // Must be in place before ChooseFileToOpen, which waits until the dialog is dismissed.
    const test::DialogWatch watch = test::WatchFor<QFileDialog>([&](QFileDialog& chooser) {
        offered = chooser.nameFilters();
        chooser.reject();
    });
    EXPECT_FALSE(desktop.ChooseFileToOpen(OpenDialog{QStringLiteral("Open"), LinkFormat::OpenFilter()}));
    ASSERT_EQ(offered.size(), 7);
    EXPECT_EQ(offered.mid(0, 6), QtDesktop::OpenFilters(LinkFormat::OpenFilter()));
    EXPECT_EQ(offered.last(), QStringLiteral("All files (*)"));
}

} // namespace
} // namespace pindlo
