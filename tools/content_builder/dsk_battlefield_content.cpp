// The keg a planting card leaves on the board, and the rusting curse.
#include "tools/content_builder/dsk_battlefield_content.h"

#include "game/rules/content/influence_class.h"
#include "game/rules/content/influence_manager.h"
#include "game/rules/content/param_objects.h"
#include "tools/content_builder/dsk_influences.h"

namespace Vyr::Content {

void AddBattlefieldInfluences(DskInfluenceManager* manager) {
  // Kegs stand side by side, one per subsector.
  DskInfluenceClass* keg = NewInfluence(manager, kPowderKegInfluence, "DskBombInfluence", "bomb", 1, 2);
  AddInfluenceParam<ParamObjectString>(keg, "Hierarchy path", kPowderKegHierarchy);
  // Two cinders into its hero's hand every turn until the curse is lifted.
  DskInfluenceClass* curse = NewInfluence(manager, kRustingCurseInfluence, "DskCardAddInfluence", "curse", 2, 1);
  AddInfluenceParam<ParamObjectString>(curse, "Card class", "common_cinder");
  AddInfluenceParam<ParamObjectString>(curse, "Card tag", "");
  AddInfluenceParam<ParamObjectBool>(curse, "All players", false);
  AddInfluenceParam<ParamObjectBool>(curse, "Random player", false);
  AddInfluenceParam<ParamObjectBool>(curse, "Is global", false);
}

}  // namespace Vyr::Content
