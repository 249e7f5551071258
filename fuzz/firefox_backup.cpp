// Any bytes read as a Firefox backup: the first byte chooses plain JSON or the compressed form
// (the rest packed into one LZ4 block, or taken as the block itself, so that sizes lie).

#include "BookmarkChecks.h"
#include "FirefoxBackup.h"

#include <QtEndian>

#include <lz4.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pindlo;
    if (size == 0)
        return 0;
    const QByteArray rest(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    QByteArray file;
    switch (data[0] % 3) {
    case 0:
        file = rest;
        break;
    case 1: {
        QByteArray block(LZ4_compressBound(int(rest.size())), Qt::Uninitialized);
        const int packed =
            LZ4_compress_default(rest.constData(), block.data(), int(rest.size()), int(block.size()));
        char stated[4];
        qToLittleEndian(quint32(rest.size()), stated);
        file = QByteArray("mozLz40\0", 8) + QByteArray(stated, 4) + block.first(packed);
        break;
    }
    default:
        file = QByteArray("mozLz40\0", 8) + rest;
        break;
    }
    const BookmarkRead read = ReadBookmarkBytes(file);
    // A sound block of JSON reads as the JSON itself would.
    if (data[0] % 3 == 1 && rest.trimmed().startsWith('{') && !rest.startsWith("mozLz40"))
        fuzz::Require(read.index() == ReadBookmarkBytes(rest).index(),
                      "a sound block unpacks to what was packed");
    fuzz::CheckBookmarks(read);
    return 0;
}
