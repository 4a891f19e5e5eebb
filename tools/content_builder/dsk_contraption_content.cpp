// The monster contraptions of the sample battle; each names the behaviour that runs it and the
// parameter values that behaviour reads. "Required Cores" is paid in crystals.
#include "tools/content_builder/dsk_contraption_content.h"

#include "game/rules/content/influence_class.h"
#include "game/rules/content/influence_manager.h"
#include "game/rules/content/param_objects.h"
#include "tools/content_builder/dsk_influences.h"

namespace Vyr::Content {

namespace {

// What one activation costs and what a failed one does.
void Payment(DskInfluenceClass* cls, int32_t screws, int32_t crystals, bool removeOnFailure) {
  AddInfluenceParam<ParamObjectInt>(cls, "Required Screws", screws);
  AddInfluenceParam<ParamObjectInt>(cls, "Required Cores", crystals);
  AddInfluenceParam<ParamObjectInt>(cls, "Required Mana", 0);
  AddInfluenceParam<ParamObjectInt>(cls, "Required HP", 0);
  AddInfluenceParam<ParamObjectBool>(cls, "Decerase counter on failed activation", true);
  AddInfluenceParam<ParamObjectBool>(cls, "Remove influence on failed activation", removeOnFailure);
  AddInfluenceParam<ParamObjectBool>(cls, "Remove resources on successful activation", true);
}

}  // namespace

void AddContraptionInfluences(DskInfluenceManager* manager) {
  // Twice at every turn start, two screws a shot: 4 damage to everything within 160 of a random
  // monster.
  DskInfluenceClass* turret =
      NewInfluence(manager, kSpurTurretInfluence, "DskDamageMonstersWithRadiusInfluence", "contraption", 2, 2);
  Payment(turret, 2, 0, false);
  AddInfluenceParam<ParamObjectInfluenceTurn>(turret, "Battle phase", 0);
  AddInfluenceParam<ParamObjectInt>(turret, "Monster count", 1);
  AddInfluenceParam<ParamObjectRadiusType>(turret, "Radius type", 5);
  AddInfluenceParam<ParamObjectInt>(turret, "Damage", 4);

  // Before the monsters act, a crystal stuns one monster about to attack; one that cannot be stunned
  // takes 6 instead. It breaks the first time it cannot be paid.
  DskInfluenceClass* lantern =
      NewInfluence(manager, kStunLanternInfluence, "DskStunMonstersOnTurnBeginInfluence", "contraption", 1, 2);
  Payment(lantern, 0, 1, true);
  AddInfluenceParam<ParamObjectInfluenceTurn>(lantern, "Battle phase", 1);
  AddInfluenceParam<ParamObjectBool>(lantern, "With attack intent", true);
  AddInfluenceParam<ParamObjectInt>(lantern, "Count", 1);
  AddInfluenceParam<ParamObjectInt>(lantern, "Damage", 6);

  // Up to three plates at every turn start, a screw and a crystal each, 4 block a plate.
  DskInfluenceClass* armour =
      NewInfluence(manager, kCogArmourInfluence, "DskMechatronicInfluence", "contraption,block", 3, 1);
  Payment(armour, 1, 1, false);
  AddInfluenceParam<ParamObjectInt>(armour, "Block amount", 4);
}

}  // namespace Vyr::Content
