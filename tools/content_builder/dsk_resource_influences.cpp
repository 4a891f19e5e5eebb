// The resource influences of the sample battle; each names the behaviour that runs it and the
// parameter values that behaviour reads.
#include "tools/content_builder/dsk_resource_influences.h"

#include "game/rules/content/influence_class.h"
#include "game/rules/content/influence_manager.h"
#include "game/rules/content/param_objects.h"
#include "tools/content_builder/dsk_battle_content.h"
#include "tools/content_builder/dsk_influences.h"

namespace Vyr::Content {

void AddResourceInfluences(DskInfluenceManager* manager) {
  // One to three screws at every turn start.
  DskInfluenceClass* heap = NewInfluence(manager, kScrapHeapInfluence, "DskAddRandomInfluenceEachTurnInfluence",
                                         "relic,resource", 1, 0);
  AddInfluenceParam<ParamObjectString>(heap, "Influence name", kScrewsInfluence);
  AddInfluenceParam<ParamObjectInt>(heap, "Counter min", 1);
  AddInfluenceParam<ParamObjectInt>(heap, "Counter max", 3);

  // A card per two screws and a crystal, twice a turn at most; an unpaid try costs a charge.
  DskInfluenceClass* press =
      NewInfluence(manager, kGearPressInfluence, "DskModifyCardDrawContraption", "contraption", 2, 1);
  AddInfluenceParam<ParamObjectInt>(press, "Required Screws", 2);
  AddInfluenceParam<ParamObjectInt>(press, "Required Cores", 1);
  AddInfluenceParam<ParamObjectInt>(press, "Required Mana", 0);
  AddInfluenceParam<ParamObjectInt>(press, "Required HP", 0);
  AddInfluenceParam<ParamObjectBool>(press, "Decerase counter on failed activation", true);
  AddInfluenceParam<ParamObjectBool>(press, "Remove influence on failed activation", false);
  AddInfluenceParam<ParamObjectBool>(press, "Remove resources on successful activation", true);

  // One more card next turn per crystal held at the end of the monsters' turn.
  DskInfluenceClass* belt = NewInfluence(manager, kCrystalBeltInfluence, "DskFeederBeltInfluence", "relic,draw", 1, 1);
  AddInfluenceParam<ParamObjectBool>(belt, "Add to self", true);
  AddInfluenceParam<ParamObjectBool>(belt, "Add to others", false);

  // Two screws and a core for a turn without a card.
  DskInfluenceClass* jack = NewInfluence(manager, kIdleJackInfluence, "DskJackInfluence", "relic,resource", 1, 0);
  AddInfluenceParam<ParamObjectString>(jack, "Screw Name", kScrewsInfluence);
  AddInfluenceParam<ParamObjectInt>(jack, "Screw Count", 2);
  AddInfluenceParam<ParamObjectString>(jack, "Cores Name", kCoresInfluence);
  AddInfluenceParam<ParamObjectInt>(jack, "Cores Count", 1);

  // Two block per counter for every exhausted card.
  DskInfluenceClass* trowel = NewInfluence(manager, kMortarTrowelInfluence, "DskTrowelInfluence", "block", 1, 1);
  AddInfluenceParam<ParamObjectInt>(trowel, "Block", 2);

  // Doubled costs through every heroes' turn it lasts; the hidden revert undoes each freeze.
  DskInfluenceClass* rime = NewInfluence(manager, kRimeInfluence, "DskFrozenInfluence", "curse", 1, 0);
  AddInfluenceParam<ParamObjectInt>(rime, "Cost multiplier", 2);
  NewInfluence(manager, kFrozenRevertInfluence, "DskFrozenRevertInvisibleInfluence", "hidden", 1, 2);
}

}  // namespace Vyr::Content
