// Three influences of the sample battle that hurt their own hero or answer the damage heroes deal.
#include "tools/content_builder/dsk_self_damage_influences.h"

#include <string>

#include "game/rules/content/influence_class.h"
#include "game/rules/content/influence_manager.h"
#include "game/rules/content/param_objects.h"
#include "tools/content_builder/dsk_influences.h"

namespace Vyr::Content {

void AddSelfDamageInfluences(DskInfluenceManager* manager) {
  // One point per stack at every end of the heroes' turn, through block.
  DskInfluenceClass* wound = NewInfluence(manager, kOpenWoundInfluence, "DskBleedInfluence", "bleed,dot", 2, 1);
  AddInfluenceParam<ParamObjectInt>(wound, "Damage", 1);
  AddInfluenceParam<ParamObjectBool>(wound, "Piercing", true);
  // Cards take at most 24 HP from the boss in a heroes' turn; a "meat" card adds its second magic
  // value to the limit for the rest of the battle.
  DskInfluenceClass* hide =
      NewInfluence(manager, kWardenHideInfluence, "DskCapDamageFromCardsSingleTurnInfluence", "boss,cap", 24, 0);
  AddInfluenceParam<ParamObjectString>(hide, "Card tag for cap increase", "meat");
  AddInfluenceParam<ParamObjectCardChannel>(hide, "Increase amount channel", 5);
  // Two HP for each monster the hero kills while others still stand.
  NewInfluence(manager, kHuntersFangInfluence, "DskHealOnMonsterKillInfluence", "relic,heal", 2, 1);
}

}  // namespace Vyr::Content
