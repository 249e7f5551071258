#pragma once
// The named character references of HTML 4.01.

#include <QString>
#include <QStringView>

namespace pindlo {

// The code point of the reference named `name` (between "&" and ";", case counting), or 0.
char32_t NamedCharacterReference(QStringView name);

// An attribute value as browsers read it (an address in a refresh or an anchor): numeric
// references with or without ";", the named ones with ";", and without it the few the HTML
// standard still takes there (&amp, &lt, &copy, the Latin-1 letters...) unless a letter, a digit
// or "=" follows ("?a=1&copy=2" stays). Anything else stays as written.
QString AttributeValueText(QStringView value);

// The text of one character given by its code point, as a reference names it; U+FEFF too.
QString CodePointText(char32_t codePoint);

} // namespace pindlo
