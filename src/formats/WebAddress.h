#pragma once
// Whether a text handed over from outside (a command-line argument, dropped text, a message from
// a later launch) is a web address rather than a file name or words.

#include <QString>
#include <QUrl>

namespace pindlo {

class WebAddress {
public:
    // Longer than any address a user hands over; anything longer is not taken as one.
    static constexpr qsizetype kMaxLength = 8192;

    // True for one line starting with "http://", "https://" or "www." (any case) that the
    // address rules accept. Blanks at either end are allowed, blanks or control characters
    // inside are not.
    static bool Is(const QString& text);
    // True for a valid address whose scheme is http or https: the only kind Pindlo hands to a
    // browser, so that nothing a file holds or a user types starts another kind of program.
    static bool OpensInBrowser(const QUrl& url);
};

} // namespace pindlo
