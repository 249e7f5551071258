#pragma once
// An internet shortcut holding `address`, written as Windows writes one, for the check's tests.

#include <gtest/gtest.h>

#include <QFile>
#include <QString>

namespace pindlo::test {

inline void WriteShortcut(const QString& path, const QString& address) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write("[InternetShortcut]\r\nURL=" + address.toUtf8() + "\r\n");
}

} // namespace pindlo::test
