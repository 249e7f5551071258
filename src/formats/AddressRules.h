#pragma once
// The rules an address in a link file is held to, on the address alone: whether it is acceptable
// and how it is completed to the address a browser is sent to. cUrl applies them to the link's
// address; a reader of many files applies them without a link.

#include <QString>
#include <QStringView>

namespace pindlo {

// The address (already trimmed) names a host of at least two labels, with an optional port of
// digits, and its scheme, where it has one, neither runs script nor carries a page of its own.
bool AddressIsOk(const QString& address);
// An acceptable address without a scheme gets "http://"; any other stays as it is.
QString FullAddress(const QString& address);

// One character between "0" and "9".
bool IsDigit(QStringView c);
// Every character is a digit; true for "".
bool IsAllDigits(QStringView t);

} // namespace pindlo
