#pragma once
// Lets GoogleTest show QStrings as text in failure messages.

#include <QString>

#include <optional>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
