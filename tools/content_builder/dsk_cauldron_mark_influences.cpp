// The warden's cauldron, the mark and the relic that lays it.
#include "tools/content_builder/dsk_cauldron_mark_influences.h"

#include <string>
#include <utility>

#include "game/rules/content/influence_class.h"
#include "game/rules/content/influence_manager.h"
#include "game/rules/content/param_objects.h"
#include "tools/content_builder/dsk_influences.h"

namespace Vyr::Content {

void AddCauldronAndMarkInfluences(DskInfluenceManager* manager) {
  // Two monsters at the first turn start, one more every turn after; the prop stands in the outer
  // ring of the warden's sector.
  DskInfluenceClass* cauldron =
      NewInfluence(manager, kAshCauldronInfluence, "DskCauldronInfluence", "boss,summon", 2, 0);
  AddInfluenceParam<ParamObjectString>(cauldron, "Spawned monster sequence", "blister_sac,ember_caller");
  AddInfluenceParam<ParamObjectString>(cauldron, "Cauldron hierarchy path", kAshCauldronHierarchy);
  AddInfluenceParam<ParamObjectInt>(cauldron, "Counter increase each turn", 1);

  // Three more damage per stack on every card hit on the marked monster; one mark at a time.
  DskInfluenceClass* mark = NewInfluence(manager, kHuntersMarkInfluence, "DskMarkInfluence", "mark", 1, 1);
  AddInfluenceParam<ParamObjectInt>(mark, "Damage per stack", 3);

  // Each turn start: a mark of 2 on a random monster, or 2 more stacks on the marked one.
  DskInfluenceClass* token =
      NewInfluence(manager, kTrackersTokenInfluence, "DskMarkOrIncrementMarkInfluence", "relic,mark", 2, 0);
  AddInfluenceParam<ParamObjectString>(token, "Influence name", kHuntersMarkInfluence);
  AddInfluenceParam<ParamObjectBool>(token, "At end round", false);
}

}  // namespace Vyr::Content
