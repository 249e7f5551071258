#pragma once
// The options Qt's application object takes out of the command line (-platform, -display,
// -style, ...), known before that object exists, so that a mistake can be told without ever
// touching a display.

#include <QStringList>

namespace pindlo {

class QtOptions {
public:
    // `arguments` (the program first) without Qt's own options and their values, as the
    // application object would leave them. Nothing after "--" is touched.
    static QStringList Removed(const QStringList& arguments);
};

} // namespace pindlo
