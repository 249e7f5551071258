#pragma once
// Text from outside (page titles, file names) made safe to show and to name a file with.

#include <QString>
#include <QStringView>

namespace pindlo {

// Control characters (C0, DEL, C1), line and paragraph separators and the bidirectional
// controls: they break a line, hide text or turn it around where the user reads a name.
bool IsTroublesomeCharacter(char32_t c);

// `text` with every troublesome character shown as a space.
QString ShownSafely(QStringView text);

// `text` for a terminal, one line whatever it holds: every troublesome character as a backslash
// escape (\t, \n, \r, \e for ESC, \xHH below U+0100, \uHHHH above) and a backslash as \\, so
// that an escape in the text itself is never mistaken for one made here.
QString ShownEscaped(QStringView text);

// The file name to suggest for `suggestion`, ending in `ending` (ASCII, ".html" for a link
// document): "/" becomes "-", troublesome characters become spaces, leading dots go (no hidden
// file by accident), and the name is cut to fit the 255 bytes of a Linux file name without
// splitting a character; it never ends in a blank before the ending.
QString SuggestedFileName(QStringView suggestion, QStringView ending = u".html");

} // namespace pindlo
