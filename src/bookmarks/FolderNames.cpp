/*
 * Names are compared case-folded, so "News" and "NEWS" clash within one object.
 */
#include "FolderNames.h"

namespace pindlo {

bool FolderNames::Claim(const QString& name) {
    const QString key = name.toCaseFolded();
    if (pTaken.contains(key))
        return false;
    pTaken.insert(key);
    return true;
}

} // namespace pindlo
