#pragma once
// Renders a tokenizer's element list compactly, so a whole list can be compared in one line:
// «tag(a href="x" id) text(T) tag(/a)»; attributes in the order the tag keeps them,
// an empty value written as the bare name.

#include "cHtml.h"

#include <QString>

namespace pindlo::test {

QString ElementList(const cHtml& html);

} // namespace pindlo::test
