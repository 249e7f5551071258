#pragma once
// Access keys for every entry of a menu as it opens: entries that mark their own keep them, the
// others (captions without one, window titles) take the first letter still free in that menu,
// so no two entries of one menu share a key in any language.

class QMenu;

namespace pindlo {

class MenuAccessKeys {
public:
    // Marks the menu's entries afresh; a caption changed since the last time is marked anew.
    static void Mark(QMenu& menu);
};

} // namespace pindlo
