/*
 * Heals a hero by a fifth of maximum HP at most once per action, sender and location owner.
 * Receive checks the hero's recorded events before healing, and Execute passes Receive to
 * ActOnParty as the step to run for the party.
 */
#include "game/rules/coop_net/care.h"

#include <cmath>
#include <cstdint>

#include "engine/core/class_registry.h"
#include "game/rules/run/character_instance_base.h"

VYR_IMPLEMENT_CLASS(DskLocationActions::Care, "Care", &Vyr::NamedFactoryOf<DskLocationActions::Care>,
                    &Vyr::DefaultFactoryOf<DskLocationActions::Care>, nullptr, nullptr,
                    VYR_BASE(DskLocationActions::Care, DskLocationActions::MultiplayerAction))

namespace DskLocationActions {

void Care::Receive(DskCharacterInstanceBase* hero, const Vyr::VariantId& from, const Vyr::VariantId& locationOwner) {
  if (!hero || HasMultiplayerLocationActionEvent(hero, kActionId, from, locationOwner)) return;
  if (hero->GetCurrentHP() < hero->GetMaxHP()) {
    // Rounding up turns a fifth of 72, which is 14.4, into 15, so a small maximum still heals at
    // least 1.
    const auto amount = static_cast<int16_t>(std::ceil(static_cast<float>(hero->GetMaxHP()) * 0.2f));
    HealCharacter(hero, amount);
  }
  PushMultiplayerLocationActionEvent(hero, kActionId, from, locationOwner);
}

bool Care::Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner, DskLocationItemList&,
                   IDskLocationScreen*) {
  ActOnParty(hero, locationOwner, PARTY_CARE, &Care::Receive);
  return true;
}

}  // namespace DskLocationActions
