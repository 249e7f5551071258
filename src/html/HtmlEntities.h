#pragma once
// The named character references of HTML 4.01.

#include <QString>
#include <QStringView>

namespace pindlo {

// The code point of the reference named `name` (between "&" and ";", case counting), or 0.
char32_t NamedCharacterReference(QStringView name);

// The text of one character given by its code point, as a reference names it; U+FEFF too.
QString CodePointText(char32_t codePoint);

} // namespace pindlo
