#pragma once
// Asks the desktop's file manager, over the session bus, to show files in their folders with
// the files selected, as file managers offer to other programs.

#include <QStringList>

namespace pindlo {

// False when no file manager on the session bus answered.
bool ShowItemsInFileManager(const QStringList& paths);

} // namespace pindlo
