#include "ForeignLinkFiles.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <glib.h>
#include <gtest/gtest.h>

#include <memory>

namespace pindlo::test {

QByteArray XmlPropertyList(const QByteArray& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n" +
           body + "\n</dict>\n</plist>\n";
}

QByteArray BinaryPropertyList(const QByteArray& xml) {
    const QString plistutil = QStandardPaths::findExecutable(QStringLiteral("plistutil"));
    EXPECT_FALSE(plistutil.isEmpty()) << "plistutil (libplist-utils) is not installed";
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.xml"));
    const QString out = dir.filePath(QStringLiteral("out.plist"));
    QFile source(in);
    if (!source.open(QIODevice::WriteOnly) || source.write(xml) != xml.size()) {
        ADD_FAILURE() << "cannot write " << in.toStdString();
        return {};
    }
    source.close();
    QProcess process;
    process.start(plistutil, {QStringLiteral("-i"), in, QStringLiteral("-o"), out, QStringLiteral("-f"),
                              QStringLiteral("bin")});
    EXPECT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    QFile result(out);
    EXPECT_TRUE(result.open(QIODevice::ReadOnly));
    const QByteArray bytes = result.readAll();
    EXPECT_TRUE(bytes.startsWith("bplist00"));
    return bytes;
}

QByteArray DesktopEntryFile(const std::vector<DesktopKey>& keys) {
    const std::unique_ptr<GKeyFile, decltype(&g_key_file_free)> file(g_key_file_new(), &g_key_file_free);
    for (const DesktopKey& k : keys) {
        const QByteArray value = k.value.toUtf8();
        if (k.locale)
            g_key_file_set_locale_string(file.get(), "Desktop Entry", k.key, k.locale, value.constData());
        else
            g_key_file_set_string(file.get(), "Desktop Entry", k.key, value.constData());
    }
    gsize length = 0;
    const std::unique_ptr<gchar, decltype(&g_free)> data(g_key_file_to_data(file.get(), &length, nullptr),
                                                         &g_free);
    return QByteArray(data.get(), qsizetype(length));
}

} // namespace pindlo::test
