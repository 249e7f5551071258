/*
 * Reads HTML with one position, P, that moves forward character by character, and writes each
 * element straight into the text form that the tests compare with the fast reader's list. Read()
 * drives it: it skips blanks and at most one comment, then hands over to ReadTag() when a "<"
 * follows and to ReadText() otherwise. ReadTag() in turn takes attributes apart with ReadName()
 * and ReadValue(), which leave P just behind what they took, or unmoved when nothing fits.
 */
#include "LiteralTokenizer.h"

#include "TextRules.h"
#include "cHtml.h"

#include <QStringList>

#include <utility>
#include <vector>

namespace pindlo::test {

namespace {

class Literal {
public:
    explicit Literal(const QString& html) : pHtml(html) {}

    QString Read(bool headOnly) {
        QStringList items;
        if (headOnly && !Contains(pHtml, u"<head")) {
            return QString();
        }
        while (!AtEnd()) {
            SkipBlanks();
            // Just one comment is skipped per round, so in "<!-- x --><!-- x -->" the second is
            // read as a tag named "!" with an attribute x.
            SkipComment();
            SkipBlanks();
            const bool isTag = At() == u"<";
            QString name;
            const QString tag = isTag ? ReadTag(name) : QString();
            // Blanks behind a tag must go here: at the end of the input they would otherwise start
            // another round and yield an empty text().
            SkipBlanks();
            if (!isTag) {
                items.append(u"text(" + ReadText() + u')');
                continue;
            }
            items.append(tag);
            if (headOnly && (Equal(name, u"/head") || Equal(name, u"body"))) {
                break;
            }
        }
        return items.join(u' ');
    }

private:
    // At the end this is an empty view, which equals no one-character text, so callers may compare
    // without checking first.
    QStringView At() const { return AtEnd() ? QStringView() : QStringView(pHtml).sliced(P, 1); }
    bool AtEnd() const { return P >= pHtml.size(); }
    bool IsDigit() const { return !AtEnd() && pHtml[P] >= u'0' && pHtml[P] <= u'9'; }

    void SkipBlanks() {
        while (!AtEnd() && IsBlankCharacter(At())) {
            ++P;
        }
    }

    void SkipComment() {
        if (QStringView(pHtml).sliced(P).startsWith(u"<!--")) {
            // Searching from P + 4 keeps the opening dashes from closing the comment, so "<!-->"
            // stays open.
            const qsizetype found = pHtml.indexOf(u"-->", P + 4);
            P = found < 0 ? pHtml.size() : found + 3;
        }
    }

    QString ReadTag(QString& name) {
        ++P;
        if (At() == u"/" || At() == u"!") {
            name += At();
            ++P;
        }
        while (IsLetter(At()) || IsDigit()) {
            name += At();
            ++P;
        }
        std::vector<std::pair<QString, QString>> attributes;
        const auto add = [&](const QString& key, const QString& value) {
            // A repeated name keeps its first place and spelling but takes the last value: x=1 X=2
            // gives x="2".
            for (auto& attribute : attributes) {
                if (Equal(attribute.first, key)) {
                    attribute.second = value;
                    return;
                }
            }
            attributes.emplace_back(key, value);
        };
        while (!AtEnd() && At() != u">") {
            for (;;) {
                SkipBlanks();
                if (At() != u"\"" && At() != u"'") {
                    break;
                }
                ++P;
            }
            if (AtEnd() || At() == u">") {
                break;
            }
            const QString key = ReadName();
            if (!key.isEmpty()) {
                SkipBlanks();
                if (At() == u"=") {
                    ++P;
                    SkipBlanks();
                    add(key, ReadValue());
                } else {
                    add(key, QString());
                }
            } else if (const QString number = ReadValue(); !number.isEmpty()) {
                add(number, QString());
            } else {
                // Neither name nor number: stepping over the character guarantees progress, and a
                // value right behind it is dropped. In x=a-b, x gets "a", then "-" is skipped and
                // "b" is lost.
                ++P;
                ReadValue();
            }
        }
        if (!AtEnd()) {
            ++P;
        }
        QString item = u"tag(" + name;
        for (const auto& [key, value] : attributes) {
            item += u' ' + key + (value.isEmpty() ? QString() : u"=\"" + value + u'"');
        }
        return item + u')';
    }

    QString ReadName() {
        QString name;
        if (!IsLetter(At())) {
            return name;
        }
        while (IsLetter(At()) || IsDigit() || At() == u"-") {
            name += At();
            ++P;
        }
        return name;
    }

    QString ReadValue() {
        QString value;
        if (IsLetter(At()) || IsDigit()) {
            while (IsLetter(At()) || IsDigit()) {
                value += At();
                ++P;
            }
        } else if (At() == u"\"" || At() == u"'") {
            const QString quote = At().toString();
            ++P;
            while (!AtEnd() && At() != quote) {
                value += At();
                ++P;
            }
            if (!AtEnd()) {
                ++P;
            }
        }
        return value;
    }

    QString ReadText() {
        QString text;
        while (!AtEnd() && At() != u"<") {
            if (!IsBlankCharacter(At())) {
                text += At();
            } else if (text.isEmpty() || !text.endsWith(u' ')) {
                text += u' ';
            }
            ++P;
        }
        return text;
    }

    // A reference, not a copy, so the string must outlive the reader.
    const QString& pHtml;
    qsizetype P = 0;
};

} // namespace

QString LiteralElementList(const QString& html, bool headOnly) {
    return Literal(html).Read(headOnly);
}

} // namespace pindlo::test
