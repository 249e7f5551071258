// Files made to hurt, opened by the real pindlo from the command line: each opens as any
// damaged file does, and pindlo goes on serving later launches.
#include "E2eFiles.h"
#include "HostilePropertyLists.h"
#include "XSession.h"

#include <gtest/gtest.h>

namespace pindlo::e2e {
namespace {

class HostileFilesE2e : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(x.Ready()) << "Xvfb did not start"; }

    XSession x;
};

// Each of its 24 arrays holds two references to the next: followed one by one, 2^24 objects.
TEST_F(HostileFilesE2e, A179ByteListOfSharedReferencesIsToldAndPindloStaysResponsive) {
    const QByteArray list = test::SharedReferenceList(24);
    ASSERT_EQ(list.size(), 179);
    x.Launch({WriteFile(x.FilePath(QStringLiteral("Shared.webloc")), list)});
    // It gives no address, as any damaged list: told in a message, and no window for it.
    ASSERT_FALSE(x.WaitForFocus(QStringLiteral("Pindlo")).isEmpty()) << x.Titles().join(u'|').toStdString();
    x.Key(QStringLiteral("Return"));
    EXPECT_FALSE(x.WaitForWindow(QStringLiteral("Untitled Link")).isEmpty())
        << x.Titles().join(u'|').toStdString();

    // A later launch's file still opens in the same pindlo.
    const QString after = WriteFile(x.FilePath(QStringLiteral("after.html")),
                                    "<html><head><meta http-equiv=\"refresh\" content=\"0; "
                                    "url='https://example.com/'\"></head></html>\n");
    EXPECT_EQ(x.LaunchAndWait({after}), 0);
    EXPECT_FALSE(x.WaitForWindow(QStringLiteral("after")).isEmpty()) << x.Titles().join(u'|').toStdString();
    EXPECT_EQ(x.Titles(), QStringList({QStringLiteral("after")}));
}

} // namespace
} // namespace pindlo::e2e
