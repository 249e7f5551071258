// The messages between launches: what is a request, and everything that is not.
#include "InstanceMessage.h"
#include "LaunchRequest.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <functional>

namespace pindlo {
namespace {

using Request = InstanceMessage::Request;

// Writes the number as four bytes, highest first, whatever the machine's byte order: 14 becomes 00
// 00 00 0E. The test builds its frames by hand, so a mistake shared by Encode and ParseMessage
// can't hide itself.
QByteArray U32(quint32 value) {
    QByteArray out;
    for (int shift : {24, 16, 8, 0})
        out.append(char((value >> shift) & 0xFF));
    return out;
}

// The length in front counts the payload only, not its own four bytes.
QByteArray Frame(const QByteArray& payload) {
    return U32(quint32(payload.size())) + payload;
}

// Lays out the mark, one byte for the kind, the number of paths, then each path as its length and
// its bytes. The single path "/tmp/a.html" gives 8 + 1 + 4 + 4 + 11 = 28 bytes. Paths are raw
// bytes and nothing is checked, so that the table below can also build invalid UTF-8, a wrong kind
// or an empty list.
QByteArray OpenPayload(const QList<QByteArray>& paths, char kind = 'O') {
    QByteArray payload = QByteArrayLiteral("PINDLO/1") + kind + U32(quint32(paths.size()));
    for (const QByteArray& path : paths)
        payload += U32(quint32(path.size())) + path;
    return payload;
}

TEST(InstanceMessage, RoundTripsActivateAndOpen) {
    // "ø" and "✓" take two and three bytes in UTF-8, so the path is longer in bytes than in
    // characters. A length counted in characters would cut it short and spoil the path after it.
    const Request open = InstanceMessage::Open(
        {QStringLiteral("/home/a/Links/Søren ✓.html"), QStringLiteral("/tmp/b.webloc")});
    const std::optional<Request> parsedOpen = InstanceMessage::ParseMessage(InstanceMessage::Encode(open));
    ASSERT_TRUE(parsedOpen);
    EXPECT_EQ(*parsedOpen, open);

    const std::optional<Request> parsedActivate =
        InstanceMessage::ParseMessage(InstanceMessage::Encode(InstanceMessage::Activate()));
    ASSERT_TRUE(parsedActivate);
    EXPECT_EQ(parsedActivate->kind, Request::Kind::Activate);
    EXPECT_TRUE(parsedActivate->paths.isEmpty());
}

// An empty result is how Encode refuses. The four requests are a relative path, an Open without
// paths, an Activate with one and a path holding a NUL; the table below has the same four as
// received bytes, so both ends keep the same rules.
TEST(InstanceMessage, RefusesToEncodeWhatCannotBeParsed) {
    EXPECT_TRUE(InstanceMessage::Encode(InstanceMessage::Open({QStringLiteral("relative.html")})).isEmpty());
    EXPECT_TRUE(InstanceMessage::Encode(InstanceMessage::Open({})).isEmpty());
    EXPECT_TRUE(InstanceMessage::Encode({Request::Kind::Activate, {QStringLiteral("/a")}}).isEmpty());
    EXPECT_TRUE(InstanceMessage::Encode(InstanceMessage::Open({QStringLiteral("/a") + QChar(0)})).isEmpty());
}

// The name becomes part of the test's name, so it must be unique in the table and made of letters,
// digits or underscores. The bytes are built only when the test calls the function.
struct BadFrame {
    const char* name;
    std::function<QByteArray()> bytes;
};

class MalformedMessage : public ::testing::TestWithParam<BadFrame> {};

TEST_P(MalformedMessage, IsNotARequest) {
    EXPECT_FALSE(InstanceMessage::ParseMessage(GetParam().bytes()));
}

// A well-formed payload without its header. The rows that put a wrong length before it are
// therefore bad for that length alone: 27 or 29 where 28 is right.
const QByteArray kGood = OpenPayload({QByteArrayLiteral("/tmp/a.html")});

// The first rows spoil the frame's length, the later ones the payload inside a frame whose length
// is right, so these get past the header and test the parsing itself. In CountBeyondData three
// paths are announced, but the data ends after the first, "/a".
INSTANTIATE_TEST_SUITE_P(
    Table, MalformedMessage,
    ::testing::Values(
        BadFrame{"Empty", []() -> QByteArray { return QByteArray(); }},
        BadFrame{"HalfAHeader", []() -> QByteArray { return QByteArrayLiteral("\0\0"); }},
        BadFrame{"HeaderOnly", []() -> QByteArray { return U32(0); }},
        BadFrame{"LengthTooShort", []() -> QByteArray { return U32(quint32(kGood.size() - 1)) + kGood; }},
        BadFrame{"LengthTooLong", []() -> QByteArray { return U32(quint32(kGood.size() + 1)) + kGood; }},
        BadFrame{"TrailingBytes", []() -> QByteArray { return Frame(kGood + "x"); }},
        BadFrame{"Oversized", []() -> QByteArray { return U32(0xFFFFFFFFu) + kGood; }},
        BadFrame{"ForeignMagic", []() -> QByteArray { return Frame("GET / HTTP/1.1\r\n\r\n"); }},
        BadFrame{"UnknownKind", []() -> QByteArray { return Frame(OpenPayload({"/tmp/a.html"}, 'X')); }},
        BadFrame{"ActivateWithPaths",
                 []() -> QByteArray { return Frame(OpenPayload({"/tmp/a.html"}, 'A')); }},
        BadFrame{"OpenWithoutPaths", []() -> QByteArray { return Frame(OpenPayload({}, 'O')); }},
        BadFrame{"RelativePath", []() -> QByteArray { return Frame(OpenPayload({"a.html"})); }},
        BadFrame{"EmptyPath", []() -> QByteArray { return Frame(OpenPayload({""})); }},
        BadFrame{"NulInPath",
                 []() -> QByteArray { return Frame(OpenPayload({QByteArray("/tmp/a\0b", 8)})); }},
        // Only a name that starts with "/" is absolute; a byte-order mark in front is part of it.
        BadFrame{"ByteOrderMarkBeforePath",
                 []() -> QByteArray { return Frame(OpenPayload({"\xEF\xBB\xBF/tmp/a.html"})); }},
        BadFrame{"OverlongUtf8", []() -> QByteArray { return Frame(OpenPayload({"/tmp/\xC0\xAF.html"})); }},
        BadFrame{"InvalidUtf8", []() -> QByteArray { return Frame(OpenPayload({"/tmp/\xff\xfe.html"})); }},
        BadFrame{
            "CountBeyondData",
            []() -> QByteArray { return Frame(QByteArrayLiteral("PINDLO/1O") + U32(3) + U32(2) + "/a"); }},
        BadFrame{"HugeCount",
                 []() -> QByteArray { return Frame(QByteArrayLiteral("PINDLO/1O") + U32(0xFFFFFFFFu)); }},
        BadFrame{
            "PathLengthBeyondData",
            []() -> QByteArray { return Frame(QByteArrayLiteral("PINDLO/1O") + U32(1) + U32(1000) + "/a"); }},
        BadFrame{"HugePathLength",
                 []() -> QByteArray {
                     // The largest signed 32-bit number: added to a read position of that width it
                     // would overflow, so a length has to be held against the bytes that remain.
                     return Frame(QByteArrayLiteral("PINDLO/1O") + U32(1) + U32(0x7FFFFFFFu) + "/a");
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// The size is that of the whole frame, header included: a payload of 10 makes 14. Zero means that
// the four header bytes haven't all come yet, and -1 that the frame is too large to wait for.
TEST(InstanceMessage, FrameSizeTellsTheReceiverWhenToStop) {
    EXPECT_EQ(InstanceMessage::FrameSize(QByteArray()), 0);
    EXPECT_EQ(InstanceMessage::FrameSize(QByteArrayLiteral("\0\0\0")), 0);
    EXPECT_EQ(InstanceMessage::FrameSize(U32(10)), 14);
    // A payload of kMaxFrameBytes makes a frame four bytes longer than that, so it is refused.
    EXPECT_EQ(InstanceMessage::FrameSize(U32(quint32(InstanceMessage::kMaxFrameBytes))), -1);
    // In unsigned 32-bit arithmetic this length plus four would wrap round to 3 and pass for a
    // tiny frame.
    EXPECT_EQ(InstanceMessage::FrameSize(U32(0xFFFFFFFFu)), -1);
}

// The arguments start with the program's name, as in argv, and that is never taken for a file.
struct LaunchCase {
    const char* name;
    QStringList arguments;
    Request expected;
};

class LaunchRequestTest : public ::testing::TestWithParam<LaunchCase> {};

TEST_P(LaunchRequestTest, FromArguments) {
    // The working folder is passed in, so the expected paths don't depend on where the tests are
    // run.
    EXPECT_EQ(LaunchRequest::FromArguments(GetParam().arguments, QStringLiteral("/home/u/Links")),
              GetParam().expected);
}

// Relative names are joined to the folder and tidied, so "../b.webloc" from /home/u/Links becomes
// /home/u/b.webloc; absolute ones stay as they are. An option alone names no file and so
// activates, while after "--" even "-odd.html" is a file.
INSTANTIATE_TEST_SUITE_P(
    Table, LaunchRequestTest,
    ::testing::Values(LaunchCase{"NoFilesActivates", {"pindlo"}, InstanceMessage::Activate()},
                      LaunchCase{"RelativeAndAbsolute",
                                 {"pindlo", "a.html", "../b.webloc", "/tmp/c.website"},
                                 InstanceMessage::Open({"/home/u/Links/a.html", "/home/u/b.webloc",
                                                        "/tmp/c.website"})},
                      LaunchCase{"OptionsIgnored", {"pindlo", "--verbose"}, InstanceMessage::Activate()},
                      LaunchCase{"DashDashEndsOptions",
                                 {"pindlo", "--", "-odd.html"},
                                 InstanceMessage::Open({"/home/u/Links/-odd.html"})}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace pindlo
