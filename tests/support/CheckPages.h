#pragma once
// The pages the internet-check tests ask for, served alike over HTTP and HTTPS, and the
// helpers the check tests share.

#include "TestServer.h"

#include <QString>

#include <ostream>
#include <span>
#include <string>

namespace pindlo::test {

// `other` serves the other scheme: the target of the redirection that changes scheme.
void AddCheckPages(TestServer& server, const TestServer& other);

// Pages in the encodings their heads declare, shaped as the web writes them, with the title a
// browser shows for each; AddCheckPages serves them as "text/html" without a charset, so the
// page's own declaration decides.
struct DeclaredEncodingPage {
    const char* name;
    const char* path;
    std::string bytes;
    const char* title; // UTF-8
};
std::span<const DeclaredEncodingPage> DeclaredEncodingPages();

inline constexpr char kTestPageTitle[] = "Pindlo Test Page";

inline void PrintTo(TestServer::Kind kind, std::ostream* os) {
    *os << (kind == TestServer::Kind::Http ? "plain HTTP" : "HTTPS");
}

} // namespace pindlo::test

// Lets GoogleTest show QStrings as text in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
