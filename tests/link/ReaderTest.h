#pragma once
// Reading link files: real files in a temporary folder, messages answered by a scripted desktop.

#include "ScriptedDesktop.h"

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

    ScriptedDesktop desktop;
    QTemporaryDir dir;
};

} // namespace pindlo::test
