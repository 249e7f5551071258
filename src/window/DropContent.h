#pragma once
// What a drag onto a link window carries for the window: a web address to take, files to open,
// or nothing (plain text and other data are left to the address field).

#include <QString>
#include <QStringList>

class QMimeData;

namespace pindlo {

struct DropContent {
    QString address;   // the first web address dragged; empty when none
    QStringList files; // the local files dragged, in order

    // Reads `data` (which may be null). Addresses come from its URLs when it has any, otherwise
    // from its text when the text is a web address.
    static DropContent Read(const QMimeData* data);
    // Whether the drag holds nothing for the window.
    bool Empty() const { return address.isEmpty() && files.isEmpty(); }
};

} // namespace pindlo
