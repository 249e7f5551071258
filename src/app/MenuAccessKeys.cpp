#include "MenuAccessKeys.h"

#include "AccessKeyText.h"

#include <QAction>
#include <QMenu>

#include <vector>

namespace pindlo {

namespace {

// The caption an entry was given, before any key was marked in it, and the caption marked.
const char* const kGivenCaption = "pindloGivenCaption";
const char* const kMarkedCaption = "pindloMarkedCaption";

QString GivenCaption(const QAction& entry) {
    const QVariant marked = entry.property(kMarkedCaption);
    if (marked.isValid() && marked.toString() == entry.text())
        return entry.property(kGivenCaption).toString();
    return entry.text();
}

} // namespace

void MenuAccessKeys::Mark(QMenu& menu) {
    std::vector<std::pair<QAction*, QString>> entries;
    QSet<QChar> taken;
    for (QAction* entry : menu.actions()) {
        if (entry->isSeparator())
            continue;
        const QString given = GivenCaption(*entry);
        // Keys the captions choose themselves come first, wherever they stand.
        const QChar own = AccessKeyText::Of(given);
        if (!own.isNull())
            taken.insert(own);
        entries.emplace_back(entry, given);
    }
    for (const auto& [entry, given] : entries) {
        const QString marked = AccessKeyText::Mark(given, taken);
        entry->setProperty(kGivenCaption, given);
        entry->setProperty(kMarkedCaption, marked);
        entry->setText(marked);
    }
}

} // namespace pindlo
