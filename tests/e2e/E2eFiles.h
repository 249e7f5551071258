#pragma once
// The files an end-to-end test hands to pindlo.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

namespace pindlo::e2e {

// Writes `bytes` whole to `path` and returns `path`; a file that cannot be written fails the test.
inline QString WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    EXPECT_EQ(file.write(bytes), bytes.size()) << path.toStdString();
    return path;
}

// What pindlo writes for title `t` and address `u` (neither needs escaping here): a link document
// of its own, which it also takes a new address into.
inline QByteArray LinkDocument(const QString& t, const QString& u) {
    return QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"UTF-8\">\n<title>%1</title>\n"
                          "<meta http-equiv=\"refresh\" content=\"0; url='%2'\" />\n<script>\n"
                          "location.href=\"%2\";\n</script>\n</head>\n<body>\n"
                          "<p><a href=\"%2\">%1</a></p>\n</body>\n</html>")
        .arg(t, u)
        .toUtf8();
}

} // namespace pindlo::e2e
