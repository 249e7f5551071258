// The address rules on any typed address: assignment trims, UrlErOk decides, FuldUrl only
// ever puts "http://" in front of an accepted address without a scheme, and the redirection
// test answers for any address the title may have been found at.

#include "FuzzCheck.h"
#include "TextRules.h"
#include "cUrl.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace {

using namespace pindlo;
using pindlo::fuzz::Require;

// Lets the target store a check result the way the internet check does.
class CheckedUrl : public cUrl {
public:
    using cUrl::SaetUrlTitelOgErTjekketPaaInternet;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray raw(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // The first line is the typed address, the rest where the title was found.
    const qsizetype cut = raw.indexOf('\n');
    const QString typed = QString::fromUtf8(cut < 0 ? raw : raw.left(cut));
    const QString foundAt = cut < 0 ? QString() : QString::fromUtf8(raw.mid(cut + 1));

    CheckedUrl link;
    link.Url(typed);
    const QString address = link.Url();
    Require(address == Trimmed(typed), "the stored address is the typed one, trimmed");

    const bool ok = link.UrlErOk();
    const QString full = link.FuldUrl();
    if (ok && !Contains(address, u"://")) {
        Require(full == QStringLiteral("http://") + address, "an accepted address gets http://");
    } else {
        Require(full == address, "any other address is returned unchanged");
    }
    Require(!ok || !address.isEmpty(), "the empty address is refused");

    Require(!link.Viderestilling(), "an unchecked link has no redirection");
    link.SaetUrlTitelOgErTjekketPaaInternet(address, false, QStringLiteral("T"), foundAt, true);
    Require(link.ErTjekketPaaInternet(), "a result for the current address is stored");
    Require(link.UrlHvorTitlenErFundet() == foundAt, "the address it was found at is kept");
    const bool sameAddress = Equal(foundAt, address) || Equal(foundAt, QString(address + u'/')) ||
                             Equal(foundAt, full) || Equal(foundAt, QString(full + u'/'));
    Require(link.Viderestilling() == (!foundAt.isEmpty() && !sameAddress),
            "a redirection is a title found at another address than typed or fetched");

    // A new address forgets the result.
    link.Url(address + QStringLiteral("x"));
    Require(!link.ErTjekketPaaInternet() && !link.Viderestilling(), "a new address forgets the check");

    (void)IsAllDigits(typed);
    return 0;
}
