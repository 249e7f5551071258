// The open dialog shows every kind of link document at once, and each kind on its own.
#include "LinkFormat.h"
#include "QtDesktop.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QTimer>

#include <gtest/gtest.h>

namespace pindlo {
namespace {

QStringList Patterns(const QString& filter) {
    const qsizetype open = filter.lastIndexOf(QLatin1Char('('));
    return filter.mid(open + 1, filter.lastIndexOf(QLatin1Char(')')) - open - 1)
        .split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

TEST(OpenFilters, TheFirstFilterAdmitsEveryTypeTheOthersFollowInOrder) {
    const QStringList filters = QtDesktop::OpenFilters(LinkFormat::OpenFilter());
    ASSERT_EQ(filters.size(), 6);
    EXPECT_EQ(filters.mid(1), LinkFormat::OpenFilter().split(QStringLiteral(";;")));
    const QStringList first = Patterns(filters.first());
    for (const char* name : {"a.html", "b.htm", "c.webloc", "d.website", "e.url", "f.desktop"})
        EXPECT_TRUE(QDir::match(first, QString::fromLatin1(name))) << name;
    EXPECT_FALSE(QDir::match(first, QStringLiteral("notes.txt")));
}

TEST(OpenFilters, ASingleOrMalformedListStaysAsItIs) {
    EXPECT_EQ(QtDesktop::OpenFilters(FileType::Html().Filter()), QStringList({FileType::Html().Filter()}));
    EXPECT_EQ(QtDesktop::OpenFilters(QStringLiteral("a (*.a);;b")),
              QStringList({QStringLiteral("a (*.a)"), QStringLiteral("b")}));
}

// The real dialog ends its list with every file, for pages saved under another name.
TEST(OpenFilters, TheDialogOffersAllFilesLast) {
    QtDesktop desktop;
    QStringList offered;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* chooser = qobject_cast<QFileDialog*>(widget);
            if (chooser == nullptr || !chooser->isVisible())
                continue;
            poll.stop();
            offered = chooser->nameFilters();
            chooser->reject();
            return;
        }
    });
    poll.start();
    EXPECT_FALSE(desktop.ChooseFileToOpen(OpenDialog{QStringLiteral("Open"), LinkFormat::OpenFilter()}));
    ASSERT_EQ(offered.size(), 7);
    EXPECT_EQ(offered.mid(0, 6), QtDesktop::OpenFilters(LinkFormat::OpenFilter()));
    EXPECT_EQ(offered.last(), QStringLiteral("All files (*)"));
}

} // namespace
} // namespace pindlo
