// The two shortcut formats read by libraries, without the file around them: the first byte
// chooses a binary property list (the signature is put in front) or a desktop entry (its
// group line is put in front), the rest is the list or the entry. libplist and GKeyFile are
// not built for coverage, so the fuzzer is led by the seeds and the dictionary more than by
// what it finds inside them.

#include "BinaryPropertyList.h"
#include "DesktopEntry.h"
#include "FuzzCheck.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace {

using namespace pindlo;
using pindlo::fuzz::Require;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const QByteArray rest(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    if (data[0] % 2 == 0) {
        const QByteArray list = "bplist00" + rest;
        Require(BinaryPropertyList::HasSignature(list), "a list with the signature is known as one");
        // Reading the same bytes twice gives the same answer: nothing uninitialized is read.
        Require(BinaryPropertyList::Url(list) == BinaryPropertyList::Url(list), "reading is repeatable");
    } else {
        const QByteArray bytes = "[Desktop Entry]\n" + rest;
        for (const char* language : {"da", "en_US", ""}) {
            const DesktopEntry entry(bytes, QString::fromLatin1(language));
            Require(entry.IsEntry(), "a first group \"Desktop Entry\" makes an entry");
            Require(entry.IsLink() || (entry.Url().isEmpty() && entry.Name().isEmpty()),
                    "only a link gives an address or a name");
        }
    }
    return 0;
}
