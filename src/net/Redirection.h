#pragma once
// Where a server's redirection leads, for every client that follows one.

#include <QString>

namespace pindlo {

bool IsHttpOrHttps(const QString& address);
// "mailto:x", "ftp://x": a scheme other than http or https. "example.org:8080" is a port.
bool HasOtherScheme(const QString& address);

// Where a redirection leads: a full http or https location as it stands; a reference without a
// scheme ("/new/page", "../x", "//host/x") resolved against the address that answered, as every
// HTTP client does; "" for anything else (another scheme, no location), which is not followed.
QString RedirectionTarget(const QString& location, const QString& answeredAt);

} // namespace pindlo
