#pragma once
#include "game/artifacts/location_actions.h"

class DskCardInstance;

namespace DskLocationActions {

// The card becomes `upgrade` under its own id, keeping its bound mark: the achievement event, a
// remove (reason upgrade) and an add, and the card-changed notice.
void ApplyUpgrade(DskCharacterInstanceBase* hero, DskCardInstance* card, DskCardClass* upgrade);

// The upgrade window on the card, queued on the game-wide overlay and centred, its result heard by
// the screen. With a confirmation text, leaving without an upgrade asks first and Escape does not
// close the window.
void OpenUpgradeWindow(DskCardInstance* card, const char* confirmText, IDskLocationScreen* screen);

}  // namespace DskLocationActions
