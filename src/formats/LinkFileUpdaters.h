#pragma once
// Each format's updater: the file's bytes with a new address (and title, where the format holds
// one) in place of the old, everything else byte for byte as it was; none when that is not
// possible without loss. The address and title come prepared (AddressForFile, TitleForFile); an
// empty title leaves the file's own.

#include <QByteArray>
#include <QString>

#include <optional>

namespace pindlo {

// A link document exactly as Pindlo writes it (any other HTML page is refused).
std::optional<QByteArray> LinkDocumentWithLink(const QByteArray& bytes, const QString& address,
                                               const QString& title);
// A .url or .website shortcut: the URL= line of its [InternetShortcut] section.
std::optional<QByteArray> InternetShortcutWithLink(const QByteArray& bytes, const QString& address,
                                                   const QString& title);
// A .webloc in either form.
std::optional<QByteArray> WebLocationWithLink(const QByteArray& bytes, const QString& address,
                                              const QString& title);
// A desktop entry of type Link: its URL= and untranslated Name= lines.
std::optional<QByteArray> DesktopEntryWithLink(const QByteArray& bytes, const QString& address,
                                               const QString& title);

} // namespace pindlo
