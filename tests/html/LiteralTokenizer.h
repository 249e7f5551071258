#pragma once
// A literal, character-by-character reading of the tokenizer's rules, slow and without any of the
// fast reader's shortcuts, to check the fast one against. Renders like ElementList.

#include <QString>

namespace pindlo::test {

QString LiteralElementList(const QString& html, bool headOnly);

} // namespace pindlo::test
