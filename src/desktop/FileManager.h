#pragma once
// Asks the desktop's file manager, over the session bus, to show files in their folders with
// the files selected, as file managers offer to other programs.

#include <QStringList>

#include <functional>

namespace pindlo {

// Asks off the calling thread, since a file manager may have to be started for the question;
// `answered` is called later on the application's main thread, with false when no file manager
// on the session bus answered.
void ShowItemsInFileManager(const QStringList& paths, std::function<void(bool shown)> answered);

} // namespace pindlo
