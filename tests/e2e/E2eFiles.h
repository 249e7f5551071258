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

} // namespace pindlo::e2e
