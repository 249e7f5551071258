/*
 * Finds the letter a single "&" marks in a caption, or marks a free one, with the caller's `taken`
 * set carrying the used keys from caption to caption.
 */
#include "AccessKeyText.h"

namespace pindlo {

QChar AccessKeyText::Of(const QString& text) {
    // Ends one short, so a trailing "&" marks nothing.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('&'))
            continue;
        if (text.at(i + 1) != QLatin1Char('&'))
            return text.at(i + 1).toLower();
        ++i; // "&&" is a literal ampersand
    }
    return {};
}

QString AccessKeyText::Mark(const QString& text, QSet<QChar>& taken) {
    const QChar own = Of(text);
    if (!own.isNull()) {
        taken.insert(own);
        return text;
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar letter = text.at(i);
        if (!letter.isLetter() || taken.contains(letter.toLower()))
            continue;
        taken.insert(letter.toLower());
        // With 's' taken, "Save" becomes "S&ave".
        return text.left(i) + QLatin1Char('&') + text.mid(i);
    }
    return text;
}

} // namespace pindlo
