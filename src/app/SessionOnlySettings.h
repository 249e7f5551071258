#pragma once
// Pindlo keeps no settings; Qt's file dialogs would still write their history and last folder
// to the user's QtProject.conf. While an object of this class lives, whatever Qt keeps for the
// user goes to a private folder that goes away with it: remembered within a session, never after.

#include <QTemporaryDir>

namespace pindlo {

class SessionOnlySettings {
public:
    SessionOnlySettings();
    SessionOnlySettings(const SessionOnlySettings&) = delete;
    SessionOnlySettings& operator=(const SessionOnlySettings&) = delete;

private:
    QTemporaryDir pFolder;
};

} // namespace pindlo
