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

// The name of the number-th try at a free name: `stem` + `ending` first, then "stem 2" + `ending`,
// "stem 3", ...
QString NumberedFileName(QStringView stem, int number, QStringView ending);

// A file or folder name made from `title` that every file system and sync service accepts:
// <>:"/\|?* become "-" and troublesome characters spaces; no leading dot or blank, no trailing
// dot or blank, no reserved device name (CON, NUL, COM1, ... get a "_": "CON_.html"); at most
// 255 bytes in UTF-8 with the number (as NumberedFileName) and `ending` (".html", "" for a
// folder), cut without splitting a character. `fallback` stands in for a title with nothing left.
QString PortableFileName(QStringView title, QStringView ending, int number, QStringView fallback);

// The file name to suggest for a link titled `suggestion`, ending in `ending` (".html" for a link
// document): its portable name, "Untitled Link" where nothing is left of the title.
QString SuggestedFileName(QStringView suggestion, QStringView ending = u".html");

} // namespace pindlo
