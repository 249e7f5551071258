#pragma once
// Reading link files: real files in a temporary folder, messages answered by a scripted desktop.

#include "ScriptedDesktop.h"
#include "cHenvisning.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace pindlo::test {

class ReaderTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString Write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_EQ(file.write(bytes), bytes.size());
        return path;
    }

    // Reading failed for `path` for this cause; the link only reports it.
    static void ExpectOpenError(const cHenvisning& link, const QString& path, FileError::Cause cause) {
        ASSERT_TRUE(link.OpenError().has_value());
        EXPECT_EQ(link.OpenError()->path, path);
        EXPECT_EQ(link.OpenError()->cause, cause);
    }

    ScriptedDesktop desktop;
    QTemporaryDir dir;
};

} // namespace pindlo::test
