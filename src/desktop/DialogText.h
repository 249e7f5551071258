#pragma once
// Texts from outside (page titles, addresses, file paths) shaped for a dialog that must stay on
// the screen whatever they hold: over-long lines are shortened in the middle, and long runs
// without a blank may break anywhere.

#include <QString>

namespace pindlo {

class DialogText {
public:
    // Longest line a message or its explanation shows, in characters.
    static constexpr qsizetype kLongestLine = 300;
    // Longest run of characters without a place to break the line.
    static constexpr qsizetype kLongestRun = 40;
    // Longest prompt beside the save dialog's name field, in characters.
    static constexpr qsizetype kLongestPrompt = 40;

    // `text` with every line of at most kLongestLine characters and a line-break opportunity (a
    // zero-width space) at least every kLongestRun characters.
    static QString Fitted(const QString& text);
    // `text` shortened in the middle to at most `length` characters, "…" marking the cut; a
    // character made of two code units is never split.
    static QString Shortened(const QString& text, qsizetype length);
};

} // namespace pindlo
