#pragma once
// What the card-upgrade location actions share: turning a card into its upgrade under the same
// instance id, and the deck cards that have one.
#include <vector>

#include "game/rules/run/location_action_type.h"

namespace DskLocationActions {

// The card becomes `upgrade` under its own id, keeping its bound mark: the achievement event, a
// remove (reason upgrade) and an add, and the card-changed notice.
void ApplyUpgrade(DskCharacterInstanceBase* hero, DskCardInstance* card, DskCardClass* upgrade);

// The deck cards, in group order, with at least one unlocked available upgrade.
std::vector<DskCardInstance*> GetUpgradableCards(DskCharacterInstanceBase* hero);

}  // namespace DskLocationActions
