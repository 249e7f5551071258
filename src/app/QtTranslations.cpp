#include "QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace pindlo {

bool QtTranslations::Install(QCoreApplication& application, const QLocale& locale) {
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    // Owned by the application from here on, so it lives exactly as long as the texts it translates.
    translator->setParent(&application);
    return QCoreApplication::installTranslator(translator.release());
}

} // namespace pindlo
