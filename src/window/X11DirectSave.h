#pragma once
// Direct save on X11: the proposed file name and the target's answer travel in the
// XdndDirectSave0 property of the window that owns the drag's selection (XdndSelection) while
// the drag runs, the window the target is told about.

#include "LinkDragData.h"

#include <memory>

namespace pindlo {

// The channel for the drag about to start; none where there is no X11 (Wayland, offscreen).
// Propose() must run once the drag has begun, when its selection has an owner; the property
// is taken away again when the channel ends. While it lives it also answers the drag's
// requests for text/x-moz-url with `mozUrl`: Qt's own answer would be the first line of
// text/uri-list, which names the file, where browsers want the web address.
std::shared_ptr<DirectSaveChannel> X11DirectSaveChannel(const QByteArray& mozUrl);

} // namespace pindlo
