/*
 * Leaves the choice of card to the selection of its base class and supplies the upgradable deck
 * cards as candidates.
 */
#include "game/rules/artifacts/forge.h"

#include "engine/core/class_registry.h"
#include "game/rules/artifacts/location_upgrade_actions.h"

namespace DskLocationActions {

VYR_CLASS(Forge, UpgradeSelectedCard)

bool Forge::Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner, DskLocationItemList& items,
                    IDskLocationScreen* screen) {
  OpenSelection({hero, locationOwner, &items, screen});
  // Opening the selection upgrades nothing by itself, so the action is not reported as done here.
  return false;
}

std::vector<DskCardInstance*> Forge::GetUpgradeCandidates(DskCharacterInstanceBase* hero,
                                                          const DskLocationItemList&) {
  return GetUpgradableCards(hero);
}

}  // namespace DskLocationActions
