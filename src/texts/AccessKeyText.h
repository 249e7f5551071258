#pragma once
// Access keys in captions ("&Save" → Alt+S): which one a caption marks, and marking a free one,
// so that no two controls of one menu or dialog share a key in any language.

#include <QChar>
#include <QSet>
#include <QString>

namespace pindlo {

class AccessKeyText {
public:
    // The key a text marks with "&", in lower case; a null QChar when it marks none.
    static QChar Of(const QString& text);
    // `text` with its first letter that is not yet taken marked as its access key, which is then
    // taken. A text that marks its own key keeps it; a text with no free letter stays as it is.
    static QString Mark(const QString& text, QSet<QChar>& taken);
};

} // namespace pindlo
