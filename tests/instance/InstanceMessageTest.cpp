// The messages between launches: what is a request, and everything that is not.
#include "InstanceMessage.h"
#include "CommandLine.h"
#include "InstanceAssembly.h"
#include "LaunchFeedback.h"
#include "LaunchRequest.h"
#include "QtOptions.h"

#include <QFile>
#include <QTemporaryDir>

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <functional>
#include <string_view>
#include <vector>

namespace pindlo {
namespace {

using Request = InstanceMessage::Request;

// Writes the number in four bytes with the highest first, as the messages carry every length and
// count: 1000, or 0x3E8, becomes 00 00 03 E8.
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

// Builds a payload by hand: the eight bytes "PINDLO/1", one byte for the kind, the number of
// entries, then each entry as length and bytes. With "/tmp/a.html" that is 8 + 1 + 4 + 4 + 11 = 28
// bytes, or 32 once framed. Unlike InstanceMessage::Encode it checks nothing, so the tests can use
// it to make broken messages as well. Of the kinds used below, 'O' opens, 'A' activates and 'P' is
// a part with more to follow.
QByteArray OpenPayload(const QList<QByteArray>& paths, char kind = 'O') {
    QByteArray payload = QByteArrayLiteral("PINDLO/1") + kind + U32(quint32(paths.size()));
    for (const QByteArray& path : paths)
        payload += U32(quint32(path.size())) + path;
    return payload;
}

// The first path has letters and a sign outside ASCII, so the round trip covers the conversion to
// UTF-8 and back.
TEST(InstanceMessage, RoundTripsActivateAndOpen) {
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

// Paths and addresses travel in one list with nothing to mark where the addresses begin. The
// reader tells them apart by their form, a path by its leading "/", which is why the two handmade
// frames here come out sorted into the right lists.
TEST(InstanceMessage, CarriesAddressesBehindThePaths) {
    const Request open =
        InstanceMessage::Open({QStringLiteral("/tmp/a.html")}, {QStringLiteral("https://example.org/søg?q=1"),
                                                                QStringLiteral("www.example.org")});
    const QByteArray frame = InstanceMessage::Encode(open);
    ASSERT_FALSE(frame.isEmpty());
    EXPECT_EQ(InstanceMessage::ParseMessage(frame), open);
    // A message with paths only reads as it always did.
    EXPECT_EQ(InstanceMessage::ParseMessage(Frame(OpenPayload({"/tmp/a.html"}))),
              InstanceMessage::Open({QStringLiteral("/tmp/a.html")}));
    const Request addressOnly = InstanceMessage::Open({}, {QStringLiteral("http://127.0.0.1:8080/x")});
    EXPECT_EQ(InstanceMessage::ParseMessage(InstanceMessage::Encode(addressOnly)), addressOnly);
    EXPECT_EQ(
        InstanceMessage::ParseMessage(Frame(OpenPayload({"/tmp/a.html", "http://example.org/"}))),
        InstanceMessage::Open({QStringLiteral("/tmp/a.html")}, {QStringLiteral("http://example.org/")}));
}

// Encode applies the reader's rules before it sends and answers with an empty array if the request
// breaks one. A sender therefore has to test for that instead of writing the result out unseen.
TEST(InstanceMessage, RefusesToEncodeWhatCannotBeParsed) {
    for (const char* address :
         {"example.org", "ftp://example.org/", " https://example.org/", "https://a b.org/"})
        EXPECT_TRUE(
            InstanceMessage::Encode(InstanceMessage::Open({}, {QString::fromUtf8(address)})).isEmpty())
            << address;
    EXPECT_TRUE(InstanceMessage::Encode(InstanceMessage::Open({QStringLiteral("relative.html")})).isEmpty());
    EXPECT_TRUE(InstanceMessage::Encode(InstanceMessage::Open({})).isEmpty());
    // Put together member by member, because Activate() takes no paths and so cannot express this
    // contradiction.
    EXPECT_TRUE(
        InstanceMessage::Encode({Request::Kind::Activate, {QStringLiteral("/a")}, {}, {}, {}}).isEmpty());
    EXPECT_TRUE(InstanceMessage::Encode(InstanceMessage::Open({QStringLiteral("/a") + QChar(0)})).isEmpty());
}

// A launch from the desktop brings its start-up ID and activation token along; older launches
// and launches from a terminal send the frames they always sent.
TEST(InstanceMessage, CarriesTheLaunchersStartupIdAndTokenInTheLastFrame) {
    struct Row {
        const char* name;
        Request request;
    };
    Request open =
        InstanceMessage::Open({QStringLiteral("/tmp/a.html")}, {QStringLiteral("www.example.org")});
    open.startupId = "launcher-1234-host-pindlo-0_TIME5678";
    open.activationToken = "a1b2c3d4";
    Request idOnly = InstanceMessage::Activate();
    idOnly.startupId = "launcher-9_TIME1";
    Request tokenOnly = InstanceMessage::Activate();
    tokenOnly.activationToken = "token";
    // Eight paths of 204,801 bytes, about 1.6 million in all, need more than one frame. The letter
    // changes from a to h, so a lost or swapped path would show in the comparison.
    Request many = InstanceMessage::Open({});
    for (int n = 0; n < 8; ++n)
        many.paths << QStringLiteral("/") + QString(200 * 1024, QChar(u'a' + n));
    many.startupId = "many_TIME2";
    for (const Row& row :
         {Row{"Open", open}, Row{"IdOnly", idOnly}, Row{"TokenOnly", tokenOnly}, Row{"Parts", many}}) {
        SCOPED_TRACE(row.name);
        const QList<QByteArray> frames = InstanceMessage::EncodeFrames(row.request);
        ASSERT_FALSE(frames.isEmpty());
        InstanceAssembly assembly;
        // Only the last frame may complete the request. For a request of one frame this loop does
        // nothing.
        for (const QByteArray& frame : frames.mid(0, frames.size() - 1))
            EXPECT_EQ(assembly.Add(frame), InstanceAssembly::State::NeedMore);
        ASSERT_EQ(assembly.Add(frames.constLast()), InstanceAssembly::State::Complete);
        EXPECT_EQ(assembly.Result(), row.request);
    }
    // Without either, the frame is the one an older Pindlo sends and reads.
    EXPECT_EQ(InstanceMessage::Encode(InstanceMessage::Open({QStringLiteral("/tmp/a.html")})),
              Frame(OpenPayload({"/tmp/a.html"})));
    // What cannot travel is not sent at all.
    for (const QByteArray& bad : {QByteArray("with blank"), QByteArray("tab\t"), QByteArray("\xC3\xA6"),
                                  QByteArray(InstanceMessage::kMaxContextBytes + 1, 'x')}) {
        // The start-up ID must be printable ASCII without blanks and no longer than
        // kMaxContextBytes; the last value is one byte over. The result is no frames at all,
        // rather than a request sent without its ID.
        Request request = InstanceMessage::Activate();
        request.startupId = bad;
        EXPECT_TRUE(InstanceMessage::EncodeFrames(request).isEmpty()) << bad.left(20).toStdString();
    }
}

// After the entries may come a context, made of the ID and the token, each with its length in
// front. Both fields have to be there; one may be empty, but not both, as a launch with neither
// leaves the context out. The data must end exactly with the token, and a part of kind 'P' may
// carry no context. Each false row breaks one of these rules: TooShort, for instance, announces 9
// bytes where 4 follow.
TEST(InstanceMessage, ReadsOnlyAWellFormedContext) {
    const QByteArray open = OpenPayload({"/tmp/a.html"});
    const struct {
        const char* name;
        QByteArray payload;
        bool request;
    } rows[] = {
        {"IdAndToken", open + U32(4) + "id_1" + U32(3) + "tok", true},
        {"EmptyToken", open + U32(4) + "id_1" + U32(0), true},
        {"BothEmpty", open + U32(0) + U32(0), false},
        {"TokenMissing", open + U32(4) + "id_1", false},
        {"TooShort", open + U32(9) + "id_1", false},
        {"Blank", open + U32(4) + "id 1" + U32(0), false},
        {"TooLong", open + U32(4097) + QByteArray(4097, 'x') + U32(0), false},
        {"MoreAfter", open + U32(4) + "id_1" + U32(0) + "x", false},
        {"OnAPart", OpenPayload({"/tmp/a.html"}, 'P') + U32(4) + "id_1" + U32(0), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<InstanceMessage::Part> part = InstanceMessage::ParsePart(Frame(row.payload));
        EXPECT_EQ(part.has_value(), row.request);
    }
}

// The text follows the freedesktop.org startup notification protocol. An ordinary ID is written
// bare. One that holds a quote or a backslash is put in double quotes, with a backslash before
// each such character: a"b\c becomes "a\"b\\c".
TEST(LaunchFeedback, TheRemoveMessageNamesTheLaunch) {
    EXPECT_EQ(LaunchFeedback::RemoveMessage("launcher-1_TIME2"), QByteArray("remove: ID=launcher-1_TIME2"));
    EXPECT_EQ(LaunchFeedback::RemoveMessage("a\"b\\c"), QByteArray("remove: ID=\"a\\\"b\\\\c\""));
}

struct BadFrame {
    const char* name;
    // A function and not the bytes themselves, so each frame is built when its test runs rather
    // than when the table is registered.
    std::function<QByteArray()> bytes;
};

class MalformedMessage : public ::testing::TestWithParam<BadFrame> {};

TEST_P(MalformedMessage, IsNotARequest) {
    EXPECT_FALSE(InstanceMessage::ParseMessage(GetParam().bytes()));
}

// A valid payload without its length in front. Rows that add a wrong length or an extra byte to it
// are therefore refused for that reason alone.
const QByteArray kGood = OpenPayload({QByteArrayLiteral("/tmp/a.html")});

// Each row breaks a rule of the format and must give no request, whatever the rest of the frame
// looks like. The stated return type makes each lambda give a real QByteArray even where Qt's
// string builder turns "+" into a proxy over temporaries. NulInPath passes the size 8 because the
// constructor would otherwise stop at the zero byte. HugeCount announces 4,294,967,295 entries and
// sends none, so a count has to be held against the data before it is relied on.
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
        BadFrame{"Words", []() -> QByteArray { return Frame(OpenPayload({"hello there"})); }},
        BadFrame{"OtherScheme", []() -> QByteArray { return Frame(OpenPayload({"javascript:alert(1)"})); }},
        BadFrame{"AddressWithBlanks",
                 []() -> QByteArray { return Frame(OpenPayload({" http://example.org/"})); }},
        BadFrame{"AddressBeforePath",
                 []() -> QByteArray {
                     // Both entries are valid on their own; only their order is refused, since
                     // addresses go behind the paths.
                     return Frame(OpenPayload({"http://example.org/", "/tmp/a.html"}));
                 }},
        BadFrame{"ActivateWithAddress",
                 []() -> QByteArray { return Frame(OpenPayload({"http://example.org/"}, 'A')); }},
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
                     // 0x7FFFFFFF is the largest signed 32-bit number. Added to a read position in
                     // 32-bit arithmetic it would overflow, and the bounds check could then pass
                     // by mistake.
                     return Frame(QByteArrayLiteral("PINDLO/1O") + U32(1) + U32(0x7FFFFFFFu) + "/a");
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// Lets a receiver act on the first four bytes: 0 means that the header is not complete yet, a
// positive number is the size of the whole frame with its header, and -1 means that the frame is
// too large to accept.
TEST(InstanceMessage, FrameSizeTellsTheReceiverWhenToStop) {
    EXPECT_EQ(InstanceMessage::FrameSize(QByteArray()), 0);
    EXPECT_EQ(InstanceMessage::FrameSize(QByteArrayLiteral("\0\0\0")), 0);
    EXPECT_EQ(InstanceMessage::FrameSize(U32(10)), 14);
    // The cap covers the whole frame. A payload of exactly kMaxFrameBytes is refused because its
    // header would take it 4 bytes over.
    EXPECT_EQ(InstanceMessage::FrameSize(U32(quint32(InstanceMessage::kMaxFrameBytes))), -1);
    EXPECT_EQ(InstanceMessage::FrameSize(U32(0xFFFFFFFFu)), -1);
}

// `count` absolute paths of `bytes` bytes each, told apart by their number.
QStringList LongPaths(int count, int bytes) {
    QStringList paths;
    for (int n = 0; n < count; ++n) {
        const QString end = QStringLiteral("/%1.html").arg(n);
        // "/tmp/" takes 5 bytes and the ending the rest: for n = 7 and 100 bytes, "/7.html" takes
        // 7 and 88 are filled with x. All of it is ASCII, so characters and encoded bytes are the
        // same number. `bytes` must leave room for both ends, or the path comes out longer than
        // asked.
        paths << QStringLiteral("/tmp/") + QString(bytes - 5 - end.size(), QLatin1Char('x')) + end;
    }
    return paths;
}

// What a receiver makes of `frames`, fed one by one: the states it went through.
std::vector<InstanceAssembly::State> Assemble(InstanceAssembly& assembly, const QList<QByteArray>& frames) {
    std::vector<InstanceAssembly::State> states;
    // Goes on after Complete and Invalid too, so that the tables can state what the assembly
    // answers to a frame that comes too late.
    for (const QByteArray& frame : frames)
        states.push_back(assembly.Add(frame));
    return states;
}

struct SplitCase {
    const char* name;
    Request request;
    // The exact number of frames the request must take; 1 means that it fits without being split.
    qsizetype frames;
};

class RequestTooLargeForOneFrame : public ::testing::TestWithParam<SplitCase> {};

// What does not fit one frame goes in several, each within the cap, and arrives whole.
TEST_P(RequestTooLargeForOneFrame, GoesInPartsAndArrivesWhole) {
    const Request& request = GetParam().request;
    const QList<QByteArray> frames = InstanceMessage::EncodeFrames(request);
    ASSERT_EQ(frames.size(), GetParam().frames);
    for (const QByteArray& frame : frames)
        EXPECT_LE(frame.size(), InstanceMessage::kMaxFrameBytes);
    // One frame is what Encode gives; a request in parts has none.
    EXPECT_EQ(InstanceMessage::Encode(request).isEmpty(), frames.size() > 1);
    InstanceAssembly assembly;
    // The size check above is an ASSERT and the table's counts start at 1, so this subtraction
    // cannot go below zero.
    std::vector<InstanceAssembly::State> expected(frames.size() - 1, InstanceAssembly::State::NeedMore);
    expected.push_back(InstanceAssembly::State::Complete);
    EXPECT_EQ(Assemble(assembly, frames), expected);
    EXPECT_EQ(assembly.Result(), request);
}

// Each entry costs its bytes and 4 more for its length. 1100 paths of 1000 bytes come to 1,104,400
// and need two frames, while 2000 paths of 2000 bytes come to 4,008,000 and fit in four. Together
// the rows hold the cap between about 1.0 and 1.1 million bytes, so a change to kMaxFrameBytes
// beyond that range changes the counts here.
INSTANTIATE_TEST_SUITE_P(
    Table, RequestTooLargeForOneFrame,
    ::testing::Values(
        SplitCase{"OneSmallPath", InstanceMessage::Open({QStringLiteral("/tmp/a.html")}), 1},
        // The longest a command-line argument can be, made absolute.
        SplitCase{"AnArgumentOf128KiB", InstanceMessage::Open(LongPaths(1, 128 * 1024 + 200)), 1},
        SplitCase{"APathOver16KiB", InstanceMessage::Open(LongPaths(1, 16 * 1024 + 1)), 1},
        SplitCase{"ElevenHundredPathsOf1000Bytes", InstanceMessage::Open(LongPaths(1100, 1000)), 2},
        SplitCase{"PathsThenAddressesAcrossFrames",
                  InstanceMessage::Open(LongPaths(1500, 1000), {QStringLiteral("http://127.0.0.1:9/a"),
                                                                QStringLiteral("www.example.org")}),
                  2},
        SplitCase{"TwoThousandEntries", InstanceMessage::Open(LongPaths(2000, 2000)), 4}),
    [](const auto& info) { return std::string(info.param.name); });

// EncodeFrames gives an empty list for a request that is over a bound; it neither shortens the
// request nor sends a first portion of it.
TEST(InstanceMessage, ARequestBeyondItsBoundsIsNotSentAtAll) {
    // One entry over the limit: the table above still sends 2000.
    EXPECT_TRUE(InstanceMessage::EncodeFrames(InstanceMessage::Open(LongPaths(2001, 100))).isEmpty());
    // More bytes than a request may hold, within the count.
    EXPECT_TRUE(InstanceMessage::EncodeFrames(InstanceMessage::Open(LongPaths(100, 200 * 1024))).isEmpty());
    // One byte more than 256 KiB. A path of exactly 256 KiB is accepted, as the row
    // MoreBytesThanARequestHolds below relies on.
    EXPECT_TRUE(InstanceMessage::EncodeFrames(InstanceMessage::Open(LongPaths(1, 256 * 1024 + 1))).isEmpty());
    EXPECT_EQ(InstanceMessage::EncodeFrames(InstanceMessage::Activate()).size(), 1);
}

// A run of frames and the state the assembly must report after each, in the same order. The last
// state is Invalid in every row, while the earlier ones show that the sequence was acceptable up
// to that point.
struct BadSequence {
    const char* name;
    std::function<QList<QByteArray>()> frames;
    std::vector<InstanceAssembly::State> states;
};

class PartsThatAreNoRequest : public ::testing::TestWithParam<BadSequence> {};

TEST_P(PartsThatAreNoRequest, AreCutOff) {
    InstanceAssembly assembly;
    EXPECT_EQ(Assemble(assembly, GetParam().frames()), GetParam().states);
}

using enum InstanceAssembly::State;

// Frames that are well formed one by one but together make no request, apart from EmptyPart, which
// is refused by itself. The rules hold across the whole sequence: the assembly has to remember the
// entries and bytes so far, whether addresses have begun, and whether the request is already
// complete.
INSTANTIATE_TEST_SUITE_P(
    Table, PartsThatAreNoRequest,
    ::testing::Values(
        BadSequence{"ActivateAfterAPart",
                    [] {
                        return QList<QByteArray>{Frame(OpenPayload({"/tmp/a.html"}, 'P')),
                                                 InstanceMessage::Encode(InstanceMessage::Activate())};
                    },
                    {NeedMore, Invalid}},
        BadSequence{"PathAfterAnAddressInAnEarlierPart",
                    [] {
                        // The order of paths before addresses applies to the joined request. The
                        // second frame would be valid alone and fails because of what the first
                        // one held.
                        return QList<QByteArray>{Frame(OpenPayload({"http://example.org/"}, 'P')),
                                                 Frame(OpenPayload({"/tmp/a.html"}))};
                    },
                    {NeedMore, Invalid}},
        BadSequence{"EmptyPart", [] { return QList<QByteArray>{Frame(OpenPayload({}, 'P'))}; }, {Invalid}},
        BadSequence{"AnythingAfterTheEnd",
                    [] {
                        // A complete request ends the exchange, so even a second valid message is
                        // refused.
                        const QByteArray whole = InstanceMessage::Encode(InstanceMessage::Activate());
                        return QList<QByteArray>{whole, whole};
                    },
                    {Complete, Invalid}},
        BadSequence{"MoreEntriesThanARequestHolds",
                    [] {
                        QList<QByteArray> frames;
                        QList<QByteArray> paths;
                        // 700 entries to a part: two parts hold 1400, and the third would bring
                        // 2100, over the limit of 2000. Each part taken alone is within it.
                        for (int n = 0; n < 700; ++n)
                            paths << QByteArrayLiteral("/tmp/") + QByteArray::number(n);
                        for (int n = 0; n < 3; ++n)
                            frames << Frame(OpenPayload(paths, 'P'));
                        return frames;
                    },
                    {NeedMore, NeedMore, Invalid}},
        BadSequence{"MoreBytesThanARequestHolds",
                    [] {
                        // The path is exactly 256 KiB with its "/", so no limit on a single entry
                        // is broken. Only the sum of the frames can be the reason for the refusal.
                        const QByteArray part = Frame(
                            OpenPayload({QByteArrayLiteral("/") + QByteArray(256 * 1024 - 1, 'x')}, 'P'));
                        // The division rounds down to the number of whole frames that fit into
                        // kMaxRequestBytes, and one more goes over it.
                        return QList<QByteArray>(InstanceMessage::kMaxRequestBytes / part.size() + 1, part);
                    },
                    [] {
                        // The 21 bytes are what a frame adds to its single path: 4 for the frame
                        // length, 8 + 1 for name and kind, 4 for the count and 4 for the path
                        // length. The sum must equal part.size() above, or the number of states no
                        // longer matches the number of frames. This lambda is called at once,
                        // since `states` is a plain vector.
                        std::vector<InstanceAssembly::State> states(
                            InstanceMessage::kMaxRequestBytes / (256 * 1024 + 21), NeedMore);
                        states.push_back(Invalid);
                        return states;
                    }()}),
    [](const auto& info) { return std::string(info.param.name); });

struct LaunchCase {
    const char* name;
    // As given to a program, so the first entry is the program's name and never a file.
    QStringList arguments;
    Request expected;
};

class LaunchRequestTest : public ::testing::TestWithParam<LaunchCase> {};

// The second argument is the folder that relative names are resolved against.
TEST_P(LaunchRequestTest, FromArguments) {
    EXPECT_EQ(LaunchRequest::FromArguments(GetParam().arguments, QStringLiteral("/home/u/Links")),
              GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LaunchRequestTest,
    ::testing::Values(
        LaunchCase{"NoFilesActivates", {"pindlo"}, InstanceMessage::Activate()},
        LaunchCase{"RelativeAndAbsolute",
                   {"pindlo", "a.html", "../b.webloc", "/tmp/c.website"},
                   InstanceMessage::Open({"/home/u/Links/a.html", "/home/u/b.webloc", "/tmp/c.website"})},
        LaunchCase{"OptionsIgnored", {"pindlo", "--verbose"}, InstanceMessage::Activate()},
        LaunchCase{"DashDashEndsOptions",
                   {"pindlo", "--", "-odd.html"},
                   InstanceMessage::Open({"/home/u/Links/-odd.html"})},
        LaunchCase{
            "AddressesAfterFilesInTheirOrder",
            {"pindlo", "https://example.org/b", "a.html", " www.example.org ", "HTTP://Example.org/c"},
            InstanceMessage::Open({"/home/u/Links/a.html"},
                                  {"https://example.org/b", "www.example.org", "HTTP://Example.org/c"})},
        LaunchCase{"FileUrlsAreTheirFiles",
                   {"pindlo", "file:///tmp/My%20Links/a%C3%A6.html", "FILE:///tmp/b.url"},
                   InstanceMessage::Open({"/tmp/My Links/aæ.html", "/tmp/b.url"})},
        LaunchCase{"WhatEndsAsAFileIsAFile",
                   {"pindlo", "typo.webloc", "notes.html", "ftp://example.org/x", "report.pdf", "localhost",
                    "a..b.org", "site.123", "notes.html/x"},
                   InstanceMessage::Open({"/home/u/Links/typo.webloc", "/home/u/Links/notes.html",
                                          "/home/u/Links/ftp:/example.org/x", "/home/u/Links/report.pdf",
                                          "/home/u/Links/localhost", "/home/u/Links/a..b.org",
                                          "/home/u/Links/site.123", "/home/u/Links/notes.html/x"})},
        LaunchCase{
            "AHostWithAPathIsAnAddress",
            {"pindlo", "example.org", "example.org/page", "Example.co.uk:8080/a?b=c"},
            InstanceMessage::Open({}, {"example.org", "example.org/page", "Example.co.uk:8080/a?b=c"})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LaunchRequest, AnExistingFileNamedLikeAnAddressIsTheFile) {
    // The folder and the files in it are removed when this object goes out of scope.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile file(folder.filePath(QStringLiteral("www.example.org")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // An empty file is enough, because only its existence matters.
    file.close();
    QFile host(folder.filePath(QStringLiteral("example.net")));
    ASSERT_TRUE(host.open(QIODevice::WriteOnly));
    host.close();
    EXPECT_EQ(LaunchRequest::FromArguments({"pindlo", "www.example.org", "example.net", "www.example.com"},
                                           folder.path()),
              InstanceMessage::Open({file.fileName(), host.fileName()}, {"www.example.com"}));
}

struct CommandCase {
    const char* name;
    QStringList arguments;
    int exitCode; // -1: the launch goes on
    // `out` and `err` each hold a piece of text that must occur in that stream. An empty string
    // demands that the stream be empty.
    const char* out;
    const char* err;
};

class CommandLineTest : public ::testing::TestWithParam<CommandCase> {};

TEST_P(CommandLineTest, AnswersWithoutAWindowOrGoesOn) {
    const CommandCase& row = GetParam();
    // Help and version are asked for first, so they win over a mistake elsewhere on the same
    // command line. Mistake is consulted only when neither was requested.
    std::optional<CommandLine::Answer> answer = CommandLine::HelpOrVersion(row.arguments);
    if (!answer)
        answer = CommandLine::Mistake(row.arguments);
    if (row.exitCode < 0) {
        EXPECT_FALSE(answer.has_value());
        return;
    }
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->exitCode, row.exitCode);
    EXPECT_TRUE(answer->out.contains(QString::fromUtf8(row.out))) << answer->out.toStdString();
    EXPECT_TRUE(answer->err.contains(QString::fromUtf8(row.err))) << answer->err.toStdString();
    // Every text contains the empty string, so the checks above say nothing for an empty column.
    // These two lines make it mean that nothing was written.
    EXPECT_EQ(answer->out.isEmpty(), std::string_view(row.out).empty());
    EXPECT_EQ(answer->err.isEmpty(), std::string_view(row.err).empty());
}

// Help and version end with code 0 and write to `out`; a mistake ends with 2 and writes to `err`,
// followed by the usage. "-reverse" has to be read as one word: taken letter by letter it would
// contain the -v of the version. After "--" everything is a file name, even "--help".
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineTest,
    ::testing::Values(
        CommandCase{"Help", {"/usr/bin/pindlo", "--help"}, 0, "Usage: pindlo [options] [FILE|ADDRESS…]", ""},
        CommandCase{"ShortHelpAmongFiles", {"pindlo", "a.html", "-h"}, 0, "--version", ""},
        CommandCase{"HelpWithQtsOwnOptions", {"pindlo", "-platform", "offscreen", "--help"}, 0, "--help", ""},
        CommandCase{"Version", {"pindlo", "--version"}, 0, "Pindlo 1.", ""},
        CommandCase{"ShortVersion", {"pindlo", "-v"}, 0, "Pindlo 1.", ""},
        CommandCase{"QtsReverseIsNoVersion", {"pindlo", "-reverse"}, 2, "", "Unknown option 'reverse'"},
        CommandCase{"FilesAndAddresses", {"pindlo", "a.html", "https://example.org/"}, -1, "", ""},
        CommandCase{"Nothing", {"pindlo"}, -1, "", ""},
        CommandCase{"HelpAfterDashDashIsAFile", {"pindlo", "--", "--help"}, -1, "", ""},
        CommandCase{
            "UnknownOption", {"pindlo", "--bogus", "a.html"}, 2, "", "pindlo: Unknown option 'bogus'."},
        CommandCase{"UsageAfterTheMistake", {"pindlo", "-x"}, 2, "", "Usage: pindlo"},
        CommandCase{"HelpNamesConvert", {"pindlo", "--help"}, 0, "--convert <FORMAT>", ""},
        CommandCase{
            "ConvertWithoutFormat", {"pindlo", "--convert"}, 2, "", "Missing value after '--convert'"}),
    [](const auto& info) { return std::string(info.param.name); });

struct QtOptionsCase {
    const char* name;
    QStringList arguments;
    // What must be left, in the original order, with the program's name still in front.
    QStringList kept;
};

class QtOptionsTest : public ::testing::TestWithParam<QtOptionsCase> {};

TEST_P(QtOptionsTest, TakesOutWhatQtTakesOut) {
    EXPECT_EQ(QtOptions::Removed(GetParam().arguments), GetParam().kept);
}

// Qt's options are recognised with one dash or two, and with the value either in the next argument
// or joined by "=". The whole name has to match, so "--platformx" stays. An option whose value is
// missing is left in place, so the checks that follow can still see it. The first argument is
// never taken out, whatever it looks like, and nothing after "--" is touched.
INSTANTIATE_TEST_SUITE_P(
    Table, QtOptionsTest,
    ::testing::Values(
        QtOptionsCase{"WithValues",
                      {"pindlo", "-platform", "offscreen", "a.html", "--display", ":1", "-style", "Fusion"},
                      {"pindlo", "a.html"}},
        QtOptionsCase{"Alone", {"pindlo", "-reverse", "--sync", "b.url"}, {"pindlo", "b.url"}},
        QtOptionsCase{"Joined", {"pindlo", "-style=Fusion", "--stylesheet=x.qss"}, {"pindlo"}},
        QtOptionsCase{"PindloOwnAndUnknownStay",
                      {"pindlo", "--bogus", "--help-all", "-v", "--platformx"},
                      {"pindlo", "--bogus", "--help-all", "-v", "--platformx"}},
        QtOptionsCase{
            "NothingAfterDashDash", {"pindlo", "--", "-platform", "x"}, {"pindlo", "--", "-platform", "x"}},
        QtOptionsCase{"AValueAtTheEndIsMissing", {"pindlo", "-platform"}, {"pindlo", "-platform"}},
        QtOptionsCase{"TheProgramStays", {"-platform"}, {"-platform"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Shows the order the two steps need. Mistake itself treats Qt's options as unknown, as the
// "-reverse" row above shows, so they have to be removed first. What is left here is "pindlo
// --help-all", and the complaint names the option that is really wrong.
TEST(CommandLine, AMistakeAmongQtsOptionsIsFoundBeforeQtStarts) {
    const std::optional<CommandLine::Answer> wrong =
        CommandLine::Mistake(QtOptions::Removed({"pindlo", "-platform", "xcb", "--help-all"}));
    ASSERT_TRUE(wrong.has_value());
    EXPECT_EQ(wrong->exitCode, 2);
    EXPECT_TRUE(wrong->err.contains(QStringLiteral("help-all"))) << wrong->err.toStdString();
    // The counterpart: with "-display" and its value taken out, only a file name remains and the
    // launch goes on.
    EXPECT_FALSE(
        CommandLine::Mistake(QtOptions::Removed({"pindlo", "-display", ":0", "a.html"})).has_value());
}

} // namespace
} // namespace pindlo
