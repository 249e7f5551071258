// Dragging the link out of the real pindlo under Xvfb onto a small drop target that takes one
// form at a time: a direct save into its folder, a copy of the file, the web address; and
// targets that go away in the middle of the drag.
#include "LinkFileWriter.h"
#include "TestServer.h"
#include "XSession.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <optional>

namespace pindlo::e2e {
namespace {

QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The link icon inside the address field, found among the native windows of the controls.
std::optional<Geometry> LinkIcon(const XSession& x, const QString& window) {
    const Geometry frame = x.GeometryOf(window);
    for (const Geometry& content : x.ChildrenOf(window)) {
        if (content.width != frame.width || content.y <= 0)
            continue;
        for (const Geometry& field : x.ChildrenOf(content.id)) {
            // The field: on the first row, up to the right margin.
            if (!field.viewable || field.x + field.width != content.width - 20 || field.y >= 30)
                continue;
            for (const Geometry& icon : x.ChildrenOf(field.id)) {
                if (icon.viewable && icon.width <= 32 && icon.x < 10)
                    return icon;
            }
        }
    }
    return std::nullopt;
}

QString FromUtf16(const QByteArray& bytes) {
    return QString(reinterpret_cast<const QChar*>(bytes.constData()), bytes.size() / 2);
}

TEST(DragOutE2e, TheLinkGoesOutInEveryFormAndATargetThatGoesAwayHarmsNothing) {
    XSession x;
    ASSERT_TRUE(x.Ready());
    test::TestServer server;
    server.Page("/drag", 200, "<html><head><title>Drag Me</title></head></html>");
    server.Start();
    const QString address = server.Url("/drag");
    x.Launch({address}, {}, {QStringLiteral("QT_USE_NATIVE_WINDOWS=1")});
    const QString window = x.WaitForWindow(QStringLiteral("Drag Me*"));
    ASSERT_FALSE(window.isEmpty()) << x.Titles().join(u'|').toStdString();
    const std::optional<Geometry> icon = LinkIcon(x, window);
    ASSERT_TRUE(icon.has_value());
    const QPoint from = x.Position(icon->id) + QPoint(icon->width / 2, icon->height / 2);
    // What Save writes for this link.
    const QByteArray saved = LinkFileBytes(LinkFormatId::Html, address, QStringLiteral("Drag Me"));

    // The targets that go away first: Pindlo must still drag after them.
    const struct {
        const char* mode;
        bool vanishes;
    } rows[] = {{"vanish", true},
                {"vanish-at-drop", true},
                {"directsave", false},
                {"copy", false},
                {"address", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.mode);
        QTemporaryDir folder;
        const QString mode = QString::fromLatin1(row.mode);
        QProcess& target = x.Start(QStringLiteral(DROP_TARGET_BINARY), {mode, folder.path()});
        const QString targetWindow = x.WaitForAnyWindow(QStringLiteral("Drop target ") + mode);
        ASSERT_FALSE(targetWindow.isEmpty());
        const QPoint to = x.Position(targetWindow) + QPoint(150, 100);
        x.Drag(from.x(), from.y(), to.x(), to.y());
        const QString done = QDir(folder.path()).filePath(QStringLiteral("done"));
        if (row.vanishes) {
            EXPECT_TRUE(target.waitForFinished(10000));
            EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                      QStringList());
            EXPECT_FALSE(x.WaitForWindow(QStringLiteral("Drag Me*"), 5000).isEmpty());
            continue;
        }
        ASSERT_TRUE(XSession::WaitFor([&] { return QFile::exists(done); }, 10000));
        const QByteArray answer = Read(done);
        if (mode == QStringLiteral("directsave")) {
            EXPECT_EQ(answer, "S");
            EXPECT_EQ(Read(QDir(folder.path()).filePath(QStringLiteral("Drag Me.html"))), saved);
        } else if (mode == QStringLiteral("copy")) {
            // The copy comes from Pindlo's private folder, whole.
            EXPECT_TRUE(answer.startsWith("file:///")) << answer.toStdString();
            EXPECT_TRUE(answer.contains("/pindlo-drag-")) << answer.toStdString();
            EXPECT_EQ(Read(QDir(folder.path()).filePath(QStringLiteral("Drag Me.html"))), saved);
        } else {
            EXPECT_EQ(QString::fromUtf8(Read(QDir(folder.path()).filePath(QStringLiteral("plain")))),
                      address);
            const QString mozUrl = FromUtf16(Read(QDir(folder.path()).filePath(QStringLiteral("moz-url"))));
            EXPECT_EQ(mozUrl, address + QStringLiteral("\nDrag Me"));
        }
    }
}

} // namespace
} // namespace pindlo::e2e
