/*
 * Splits JSON text into tokens with a small state machine. pExpect says what may come next, pOpen
 * remembers the open brackets so that each end is matched with its start, and pAt only moves
 * forward. Next() dispatches on the state, and Value(), Close() and the string and number readers
 * consume the bytes and set the state that follows. The first failure is stored and repeated by
 * every later call, so callers may check late. Text() views either the input or pDecoded, so it
 * must be used or copied before the next call.
 */
#include "JsonPullReader.h"

#include <charconv>

namespace pindlo {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The length of the well-formed UTF-8 sequence at `at`, or 0: no overlong forms, no surrogates,
// nothing past U+10FFFF.
qsizetype Utf8Length(QByteArrayView text, qsizetype at) {
    // Past the end this gives 0, which is no continuation byte, so a sequence cut off by the end
    // of the text is refused without a separate check.
    const auto byte = [&](qsizetype i) { return at + i < text.size() ? uchar(text[at + i]) : 0; };
    const uchar lead = byte(0);
    const auto continuation = [&](qsizetype i, uchar low, uchar high) {
        return byte(i) >= low && byte(i) <= high;
    };
    // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF)
        return continuation(1, 0x80, 0xBF) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        // After 0xE0 a second byte below 0xA0 would be overlong; after 0xED one above 0x9F would
        // encode a surrogate.
        const uchar low = lead == 0xE0 ? 0xA0 : 0x80;
        const uchar high = lead == 0xED ? 0x9F : 0xBF;
        return continuation(1, low, high) && continuation(2, 0x80, 0xBF) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        // The same idea for four bytes: 0xF0 needs at least 0x90 to pass U+FFFF, and 0xF4 at most
        // 0x8F to stay within U+10FFFF.
        const uchar low = lead == 0xF0 ? 0x90 : 0x80;
        const uchar high = lead == 0xF4 ? 0x8F : 0xBF;
        return continuation(1, low, high) && continuation(2, 0x80, 0xBF) && continuation(3, 0x80, 0xBF) ? 4
                                                                                                        : 0;
    }
    return 0;
}

// The lead byte carries the top bits and each later byte six more: U+20AC becomes E2 82 AC.
void AppendUtf8(QByteArray& out, char32_t code) {
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3F));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

// The four hex digits at `at` as a UTF-16 code unit; -1 when they are not four hex digits.
int HexUnit(QByteArrayView text, qsizetype at) {
    if (at + 4 > text.size())
        return -1;
    int unit = 0;
    for (qsizetype i = at; i < at + 4; ++i) {
        const char c = text[i];
        const int digit = IsDigit(c)               ? c - '0'
                          : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                          : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                                   : -1;
        if (digit < 0)
            return -1;
        // "00e9" runs through 0, 0, 14 and ends at 14 * 16 + 9 = 233.
        unit = unit * 16 + digit;
    }
    return unit;
}

} // namespace

JsonPullReader::Token JsonPullReader::Fail(Token why) {
    pFailed = why;
    return why;
}

void JsonPullReader::SkipBlanks() {
    while (pAt < pText.size() && IsBlank(pText[pAt]))
        ++pAt;
}

JsonPullReader::Token JsonPullReader::Next() {
    // The last token's text may stand in pDecoded, which the next string reuses: it ends here.
    pToken = {};
    if (pFailed)
        return *pFailed;
    SkipBlanks();
    // Taken after the blanks, so it points at the token's own first byte; after a comma the inner
    // call to Next() sets it anew.
    pTokenStart = pAt;
    const bool atEnd = pAt >= pText.size();
    switch (pExpect) {
    case Expect::Value:
        return Value();
    // Only directly after '[' may ']' stand in place of a value. After a comma the state is Value,
    // so "[1,]" is Damaged.
    case Expect::FirstItem:
        if (!atEnd && pText[pAt] == ']')
            return Close(']');
        return Value();
    case Expect::FirstKey:
        if (!atEnd && pText[pAt] == '}')
            return Close('}');
        [[fallthrough]];
    // A '}' is not accepted in this state, which is how a trailing comma in an object is refused.
    case Expect::Key:
        if (atEnd || pText[pAt] != '"' || !ReadString())
            return Fail(Token::Damaged);
        SkipBlanks();
        if (pAt >= pText.size() || pText[pAt] != ':')
            return Fail(Token::Damaged);
        ++pAt;
        pExpect = Expect::Value;
        return Token::Key;
    case Expect::AfterValue:
        // With no container open the top value is complete, and only the end of the text may
        // follow.
        if (pOpen.empty())
            return atEnd ? Token::End : Fail(Token::Damaged);
        if (atEnd)
            return Fail(Token::Damaged);
        if (pText[pAt] == ',') {
            ++pAt;
            pExpect = pOpen.back() == '{' ? Expect::Key : Expect::Value;
            // This goes one level deep at most, since the state is now Key or Value and neither
            // comes back here.
            return Next();
        }
        return Close(pText[pAt]);
    }
    return Fail(Token::Damaged);
}

JsonPullReader::Token JsonPullReader::Close(char bracket) {
    // A character that is no closing bracket maps to 0, which pOpen never holds, so it fails the
    // comparison like a mismatched bracket.
    const char opened = bracket == '}' ? '{' : bracket == ']' ? '[' : 0;
    if (pOpen.empty() || pOpen.back() != opened)
        return Fail(Token::Damaged);
    pOpen.pop_back();
    ++pAt;
    pExpect = Expect::AfterValue;
    return bracket == '}' ? Token::EndObject : Token::EndArray;
}

JsonPullReader::Token JsonPullReader::Value() {
    if (pAt >= pText.size())
        return Fail(Token::Damaged);
    const char c = pText[pAt];
    if (c == '{' || c == '[') {
        // Checked before the push: 1024 containers may be open at once, and the next one is
        // refused.
        if (pOpen.size() >= std::size_t(kDeepest))
            return Fail(Token::TooDeep);
        pOpen.push_back(c);
        ++pAt;
        pExpect = c == '{' ? Expect::FirstKey : Expect::FirstItem;
        return c == '{' ? Token::BeginObject : Token::BeginArray;
    }
    // Set before the scalar is read, as none of the readers below touch the state.
    pExpect = Expect::AfterValue;
    if (c == '"')
        return ReadString() ? Token::String : Fail(Token::Damaged);
    if (c == '-' || c == '.' || IsDigit(c))
        return ReadNumber() ? Token::Number : Fail(Token::Damaged);
    for (const auto& [word, token] :
         {std::pair{QByteArrayView("true"), Token::True}, std::pair{QByteArrayView("false"), Token::False},
          std::pair{QByteArrayView("null"), Token::Null}}) {
        // Only the beginning is compared. In "truex" the word is accepted, and the "x" then fails
        // on the next call, where a comma or bracket is due.
        if (pText.sliced(pAt).startsWith(word)) {
            pAt += word.size();
            return token;
        }
    }
    return Fail(Token::Damaged);
}

bool JsonPullReader::ReadNumber() {
    const qsizetype start = pAt;
    const auto digits = [this] {
        const qsizetype first = pAt;
        while (pAt < pText.size() && IsDigit(pText[pAt]))
            ++pAt;
        return pAt > first;
    };
    const auto at = [this](char c) { return pAt < pText.size() && pText[pAt] == c; };
    if (at('-'))
        ++pAt;
    bool whole = true;
    // A leading zero stands alone: "01" gives the number 0, and the "1" left behind is Damaged on
    // the next call.
    if (at('0'))
        ++pAt;
    else
        whole = digits();
    if (at('.')) {
        ++pAt;
        const bool fraction = digits();
        // One side of the point may be empty but not both: "1." and ".5" pass, "." and "-." do
        // not.
        if (!whole && !fraction)
            return false;
    } else if (!whole) {
        return false;
    }
    if (at('e') || at('E')) {
        ++pAt;
        if (at('+') || at('-'))
            ++pAt;
        if (!digits())
            return false;
    }
    pToken = pText.sliced(start, pAt - start);
    // A number beyond what a double holds, either way (1e400, 1e-400), is refused, as Qt's parser
    // refused it. Only an exponent or a long run of digits can go that far.
    constexpr qsizetype kLongest = 300;
    // Without an exponent, 300 characters stay below 1e300 and, unless zero, above 1e-300, well
    // inside a double's range, so the costly conversion is skipped for ordinary numbers.
    if (pToken.contains('e') || pToken.contains('E') || pToken.size() > kLongest) {
        double value = 0;
        if (std::from_chars(pToken.begin(), pToken.end(), value).ec == std::errc::result_out_of_range)
            return false;
    }
    return true;
}

bool JsonPullReader::ReadString() {
    ++pAt; // the opening quote
    bool decoded = false;
    // Bytes are copied in runs, and only once an escape turns up; a string without one is returned
    // as a view of the input.
    qsizetype run = pAt; // the start of the bytes not yet copied to pDecoded
    pDecoded.clear();
    while (pAt < pText.size()) {
        const uchar c = uchar(pText[pAt]);
        // Comparing single bytes is enough, since every byte of a multi-byte UTF-8 character is
        // 0x80 or more and cannot look like a quote or backslash.
        if (c == '"') {
            if (decoded) {
                pDecoded += pText.sliced(run, pAt - run);
                pToken = pDecoded;
            } else {
                pToken = pText.sliced(run, pAt - run);
            }
            ++pAt;
            return true;
        }
        if (c == '\\') {
            // What stands before the escape must go in first to keep the order: for a\nb the "a"
            // is copied here, the newline by ReadEscape(), and the "b" at the closing quote.
            pDecoded += pText.sliced(run, pAt - run);
            decoded = true;
            ++pAt;
            if (!ReadEscape())
                return false;
            run = pAt;
        } else if (c < 0x80) {
            ++pAt;
        } else {
            const qsizetype length = Utf8Length(pText, pAt);
            if (length == 0)
                return false;
            pAt += length;
        }
    }
    // The text ended before the closing quote.
    return false;
}

bool JsonPullReader::ReadEscape() {
    if (pAt >= pText.size())
        return false;
    const char c = pText[pAt++];
    switch (c) {
    case '"':
    case '\\':
    case '/':
        pDecoded += c;
        return true;
    case 'b':
        pDecoded += '\b';
        return true;
    case 'f':
        pDecoded += '\f';
        return true;
    case 'n':
        pDecoded += '\n';
        return true;
    case 'r':
        pDecoded += '\r';
        return true;
    case 't':
        pDecoded += '\t';
        return true;
    case 'u':
        break;
    default:
        // As Qt read it: the byte after the backslash as the character of that number.
        AppendUtf8(pDecoded, char32_t(uchar(c)));
        return true;
    }
    const int unit = HexUnit(pText, pAt);
    if (unit < 0)
        return false;
    pAt += 4;
    constexpr char32_t kReplacement = 0xFFFD;
    if (unit < 0xD800 || unit > 0xDFFF) {
        AppendUtf8(pDecoded, char32_t(unit));
        return true;
    }
    // A surrogate is a character only as a high one followed by a low one; alone it cannot be
    // UTF-8 and becomes U+FFFD, and what follows it is read on its own.
    if (unit <= 0xDBFF && pText.sliced(pAt).startsWith("\\u")) {
        const int low = HexUnit(pText, pAt + 2);
        if (low >= 0xDC00 && low <= 0xDFFF) {
            pAt += 6;
            AppendUtf8(pDecoded, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(low) - 0xDC00));
            return true;
        }
    }
    // pAt still stands right after the first unit, so an escape that follows is decoded by the
    // next round of ReadString().
    AppendUtf8(pDecoded, kReplacement);
    return true;
}

bool JsonPullReader::SkipContainer(Token begun) {
    if (begun != Token::BeginObject && begun != Token::BeginArray)
        return true;
    // The container just begun is already counted in Depth(), so reading goes on until the depth
    // falls one below it; ends of inner containers do not stop the loop.
    const int outside = Depth() - 1;
    while (Depth() > outside) {
        const Token token = Next();
        if (token == Token::Damaged || token == Token::TooDeep)
            return false;
    }
    return true;
}

} // namespace pindlo
