#pragma once
// A pull reader of JSON text (RFC 8259): the caller asks for one token at a time and keeps what it
// needs, so that a file of millions of values is never held as a tree. Strict as the standard
// (no comments, no trailing commas, no NaN, strings of valid UTF-8), except where Qt's JSON
// parser, which read bookmarks before, lets more through, so that every file it read still reads:
// raw control characters in strings, an unknown escape of an ASCII character standing for that
// character ("\x" for "x"), a number without digits on one side of its point ("1.", ".5").
// Containers are counted, not recursed into; nesting deeper than kDeepest is refused.

#include <QByteArray>
#include <QByteArrayView>

#include <optional>
#include <vector>

namespace pindlo {

class JsonPullReader {
public:
    enum class Token {
        BeginObject,
        EndObject,
        BeginArray,
        EndArray,
        Key,    // Text() is the member's name
        String, // Text() is the value
        Number, // Text() is the number as written
        True,
        False,
        Null,
        End,     // the value is complete and only blanks follow it
        Damaged, // not JSON; every later call gives Damaged as well
        TooDeep, // containers nested deeper than kDeepest; as final as Damaged
    };
    static constexpr int kDeepest = 1024;

    explicit JsonPullReader(QByteArrayView text) : pText(text) {}

    Token Next();
    // The text of the last Key or String, escapes decoded (UTF-8), or of the last Number as written.
    QByteArrayView Text() const { return pToken; }
    // Where the last token began in the text.
    qsizetype TokenStart() const { return pTokenStart; }
    // Containers open around the reading point.
    int Depth() const { return int(pOpen.size()); }
    // After a BeginObject or BeginArray: reads on past its end. After any other token: nothing.
    // False when the text ends in Damaged or TooDeep meanwhile.
    bool SkipContainer(Token begun);

private:
    enum class Expect { Value, FirstKey, Key, FirstItem, AfterValue };

    Token Fail(Token why);
    Token Value();
    Token Close(char bracket);
    bool ReadString(); // at the opening quote; fills pToken
    bool ReadNumber();
    bool ReadEscape(); // after a backslash
    void SkipBlanks();

    QByteArrayView pText;
    qsizetype pAt = 0;
    qsizetype pTokenStart = 0;
    Expect pExpect = Expect::Value;
    std::optional<Token> pFailed;
    std::vector<char> pOpen; // '{' or '[' for each open container
    QByteArray pDecoded;     // a string's text once escapes are decoded
    QByteArrayView pToken;
};

} // namespace pindlo
