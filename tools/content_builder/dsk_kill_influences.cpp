// Two influences of the sample battle's hit and kill rules; their parameters are those their
// behaviours declare, in the same order.
#include "tools/content_builder/dsk_kill_influences.h"

#include "game/rules/content/influence_class.h"
#include "game/rules/content/influence_manager.h"
#include "game/rules/content/param_objects.h"
#include "tools/content_builder/dsk_influences.h"

namespace Vyr::Content {

void AddKillInfluences(DskInfluenceManager* manager) {
  // A blocked hit that leaves block standing pricks the attacker for 2.
  DskInfluenceClass* thorns = NewInfluence(manager, kThornCharmInfluence, "DskCounterStrikeInfluence", "charm,thorns", 1, 1);
  AddInfluenceParam<ParamObjectInt>(thorns, "Damage returned per stack", 2);
  // Every 5 kills of monsters that were not summoned heal 2 after a won battle.
  DskInfluenceClass* tally = NewInfluence(manager, kBoneTallyInfluence, "DskHealForKillCountAfterBattleInfluence", "heal,relic", 0, 1);
  AddInfluenceParam<ParamObjectInt>(tally, "Monster killed threshold", 5);
  AddInfluenceParam<ParamObjectBool>(tally, "Non-summoned only", true);
  AddInfluenceParam<ParamObjectInt>(tally, "Heal multiplier", 2);
}

}  // namespace Vyr::Content
