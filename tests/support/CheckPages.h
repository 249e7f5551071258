#pragma once
// The pages the internet-check tests ask for, served alike over HTTP and HTTPS, and the
// helpers the check tests share.

#include "TestServer.h"

#include <QString>

#include <ostream>

namespace pindlo::test {

// `other` serves the other scheme: the target of the redirection that changes scheme.
void AddCheckPages(TestServer& server, const TestServer& other);

inline constexpr char kTestPageTitle[] = "Pindlo Test Page";

inline void PrintTo(TestServer::Kind kind, std::ostream* os) {
    *os << (kind == TestServer::Kind::Http ? "plain HTTP" : "HTTPS");
}

} // namespace pindlo::test

// Lets GoogleTest show QStrings as text in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
