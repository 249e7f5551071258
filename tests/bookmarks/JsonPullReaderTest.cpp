#include "JsonPullReader.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>

#include <map>
#include <vector>

using namespace Qt::StringLiterals;

namespace pindlo {

void PrintTo(const QStringList& lines, std::ostream* out); // BookmarkReadersTest.cpp

namespace {

using Token = JsonPullReader::Token;

const std::map<Token, QString> kPlainTokens = {{Token::BeginObject, u"{"_s}, {Token::EndObject, u"}"_s},
                                               {Token::BeginArray, u"["_s},  {Token::EndArray, u"]"_s},
                                               {Token::True, u"true"_s},     {Token::False, u"false"_s},
                                               {Token::Null, u"null"_s}};

// Every token of `text`, one line each, texts as hex of their UTF-8, ending in "end", "damaged"
// or "deep".
QStringList Tokens(QByteArrayView text) {
    JsonPullReader reader(text);
    QStringList lines;
    for (;;) {
        const Token token = reader.Next();
        const QString hex = QString::fromLatin1(reader.Text().toByteArray().toHex());
        switch (token) {
        case Token::Key:
            lines << u"key "_s + hex;
            break;
        case Token::String:
            lines << u"string "_s + hex;
            break;
        case Token::Number:
            lines << u"number "_s + QString::fromLatin1(reader.Text().toByteArray());
            break;
        case Token::End:
            return lines << u"end"_s;
        case Token::Damaged:
            return {u"damaged"_s}; // as python gives it: no tokens of a text that is no JSON
        case Token::TooDeep:
            return lines << u"deep"_s;
        default:
            lines << kPlainTokens.at(token);
        }
    }
}

// The same lines from python3's json module, the tokens in document order (every member, a
// repeated name included); a lone surrogate, which UTF-8 cannot hold, as U+FFFD; raw control
// characters in strings let through (strict=False), as Qt's parser did before. Empty when there is
// no python3.
std::vector<QStringList> PythonTokens(const std::vector<QByteArray>& texts) {
    QByteArray input;
    for (const QByteArray& text : texts)
        input += text.toBase64() + '\n';
    QProcess python;
    python.start(u"python3"_s, {u"-c"_s, uR"(import base64, json, re, sys
def hexed(s):
    return re.sub('[\ud800-\udfff]', '\ufffd', s).encode('utf-8').hex()
def lines(value, out):
    if isinstance(value, tuple) and value[0] == 'object':
        out.append('{')
        for key, item in value[1]:
            out.append('key ' + hexed(key))
            lines(item, out)
        out.append('}')
    elif isinstance(value, tuple):
        out.append('number ' + value[1])
    elif isinstance(value, list):
        out.append('[')
        for item in value:
            lines(item, out)
        out.append(']')
    elif isinstance(value, str):
        out.append('string ' + hexed(value))
    else:
        out.append({True: 'true', False: 'false', None: 'null'}[value])
def refuse(name):
    raise ValueError(name)
for line in sys.stdin:
    out = []
    try:
        value = json.loads(base64.b64decode(line).decode('utf-8'), strict=False,
                           object_pairs_hook=lambda pairs: ('object', pairs),
                           parse_int=lambda s: ('number', s), parse_float=lambda s: ('number', s),
                           parse_constant=refuse)
        lines(value, out)
        out.append('end')
    except ValueError:
        out = ['damaged']
    print(json.dumps(out))
)"_s});
    if (!python.waitForStarted())
        return {};
    python.write(input);
    python.closeWriteChannel();
    EXPECT_TRUE(python.waitForFinished(60000));
    std::vector<QStringList> found;
    for (const QByteArray& line : python.readAllStandardOutput().split('\n')) {
        if (line.isEmpty())
            continue;
        QStringList tokens;
        // Each line is a JSON list of plain ASCII strings without escapes.
        for (QByteArray item : line.mid(1, line.size() - 2).split(',')) {
            item = item.trimmed();
            tokens << QString::fromLatin1(item.mid(1, item.size() - 2));
        }
        found.push_back(tokens);
    }
    return found;
}

const std::vector<QByteArray> kTexts = {
    // Escapes, each of them, and one in a key.
    R"({"a\"b": "\" \\ \/ \b \f \n \r \t"})",
    R"(["\u0041\u00e9\u20AC\uffff", "\u0000"])",
    // Surrogate pairs, lone surrogates of both halves, a high one before a non-surrogate escape.
    R"(["\ud83d\ude00", "\uD834\uDD1E", "x\ud800", "\udc00y", "\ud800\u0041", "\ud800\ud800\udc00"])",
    // Raw UTF-8 of every length; and the bytes that are no UTF-8.
    "[\"\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\"]",
    "[\"\xC0\xAF\"]",         // overlong
    "[\"\xED\xA0\x80\"]",     // a surrogate in UTF-8
    "[\"\xF4\x90\x80\x80\"]", // past U+10FFFF
    "[\"\xE2\x82\"]",         // cut short
    "[\"\x80\"]",             // a continuation alone
    // Raw control characters and bad escapes.
    "[\"a\tb\x01\"]",
    "[\"a\nb\"]",
    R"(["\u12G4"])",
    R"(["\u12"])",
    // Numbers as JSON allows them and as it does not.
    R"([0, -0, 12, -3.25, 1e5, 1E+5, 2.5e-3, 1500000000000000, 123456789012345678901234567890])",
    "[01]",
    "[-]",
    "[.]",
    "[.e5]",
    "[1e]",
    "[+1]",
    "[NaN]",
    "[Infinity]",
    // Literals and structure.
    R"({"t": true, "f": false, "n": null, "o": {}, "a": [], "nested": [[{"x": [1, {"y": 2}]}]]})",
    R"({"same": 1, "same": 2})",
    R"({"a": 1,})",
    "[1,]",
    "[1 2]",
    R"({"a" 1})",
    R"({a: 1})",
    R"({"a": 1} x)",
    "{\"a\": 1}  \n\t\r ",
    "{} {}",
    R"(['a'])",
    "[tru]",
    "[nul]",
    "{\"a\": 1 // comment\n}",
    "",
    "   ",
    "]",
    "{\"a\": 1]",
    "[1}",
};

TEST(JsonPullReader, ReadsAsPythonsJsonModule) {
    const std::vector<QStringList> python = PythonTokens(kTexts);
    if (python.empty())
        GTEST_SKIP() << "no python3";
    ASSERT_EQ(python.size(), kTexts.size());
    for (std::size_t i = 0; i < kTexts.size(); ++i) {
        SCOPED_TRACE(kTexts[i].toStdString());
        EXPECT_EQ(Tokens(kTexts[i]), python[i]);
    }
}

// What Qt's parser, the reader before this one, let through beyond the standard, and so must this.
TEST(JsonPullReader, ReadsWhatTheEarlierReaderRead) {
    struct Row {
        QByteArray text;
        QStringList tokens;
    };
    const Row rows[] = {
        {R"(["\x41\a"])", {u"["_s, u"string 78343161"_s, u"]"_s, u"end"_s}},
        {"[\"\\\xC3\xA9\"]", {u"damaged"_s}}, // an escape of no ASCII character
        {"[1., .5, -.5, 0., 1.e5, -0.e1]",
         {u"["_s, u"number 1."_s, u"number .5"_s, u"number -.5"_s, u"number 0."_s, u"number 1.e5"_s,
          u"number -0.e1"_s, u"]"_s, u"end"_s}},
        {"[00.5]", {u"damaged"_s}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text.toStdString());
        EXPECT_EQ(Tokens(row.text), row.tokens);
    }
}

TEST(JsonPullReader, EveryTruncationIsDamaged) {
    const QByteArray whole = R"({"roots": {"a": [1, -2.5e3, "\ud83d\ude00\u00e9", true, null, {"b": []}]}})";
    std::vector<QByteArray> cut;
    for (qsizetype size = 0; size < whole.size(); ++size)
        cut.push_back(whole.first(size));
    const std::vector<QStringList> python = PythonTokens(cut);
    for (std::size_t i = 0; i < cut.size(); ++i) {
        SCOPED_TRACE(cut[i].toStdString());
        EXPECT_EQ(Tokens(cut[i]).back(), u"damaged"_s);
        if (!python.empty()) {
            EXPECT_EQ(python[i], QStringList{u"damaged"_s});
        }
    }
    EXPECT_EQ(Tokens(whole).back(), u"end"_s);
}

TEST(JsonPullReader, NestingIsBoundedWithoutRecursion) {
    struct Row {
        int depth;
        const char* open;
        const char* close;
        const char* last;
    };
    for (const Row& row : {Row{JsonPullReader::kDeepest, "[", "]", "end"},
                           Row{JsonPullReader::kDeepest, "{\"k\":", "}", "end"},
                           Row{JsonPullReader::kDeepest + 1, "[", "]", "deep"},
                           Row{JsonPullReader::kDeepest + 1, "{\"k\":", "}", "deep"},
                           Row{1'000'000, "[", "]", "deep"}, Row{1'000'000, "[", "", "deep"}}) {
        SCOPED_TRACE(std::to_string(row.depth) + row.open);
        const QByteArray text =
            QByteArray(row.open).repeated(row.depth) + "0" + QByteArray(row.close).repeated(row.depth);
        const QStringList tokens = Tokens(text);
        EXPECT_EQ(tokens.back(), QString::fromLatin1(row.last));
        if (tokens.back() == u"end"_s) {
            EXPECT_EQ(tokens.count(u"number 0"_s), 1);
        }
    }
    // Skipping a container follows its nesting to its end.
    JsonPullReader reader(R"([[1, [2, {"a": [3]}]], "after"])");
    ASSERT_EQ(reader.Next(), Token::BeginArray);
    ASSERT_TRUE(reader.SkipContainer(reader.Next()));
    ASSERT_EQ(reader.Next(), Token::String);
    EXPECT_EQ(reader.Text(), "after");
}

} // namespace
} // namespace pindlo
