#pragma once
// The named character references of HTML 4.01.

#include <QStringView>

namespace pindlo {

// The code point of the reference named `name` (between "&" and ";", case counting), or 0.
char32_t NamedCharacterReference(QStringView name);

} // namespace pindlo
