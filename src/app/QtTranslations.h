#pragma once
// Qt's own texts (file dialogs, standard buttons, a field's context menu) in the user's language,
// from the catalogues Qt installs, so they match Pindlo's own texts.

class QCoreApplication;
class QLocale;

namespace pindlo {

class QtTranslations {
public:
    // Installs Qt's catalogue for `locale` into `application`; false when Qt has none for it
    // (English needs none).
    static bool Install(QCoreApplication& application, const QLocale& locale);
};

} // namespace pindlo
