// The keg a planting card leaves on the board, and the rusting curse.
#include "tools/content_builder/dsk_battlefield_content.h"

#include "game/content/influence_class.h"
#include "game/content/param_objects.h"
#include "tools/content_builder/dsk_influences.h"

namespace Vyr::Content {

namespace {

template <class P>
void AddParam(DskInfluenceClass* cls, const char* name, typename P::ValueType value) {
  auto* param = new P(name);
  param->value = value;
  cls->InsertObject(param, DskInfluenceClass::PARAMS, 1);
}

}  // namespace

void AddBattlefieldInfluences(DskInfluenceManager* manager) {
  // Kegs stand side by side, one per subsector.
  DskInfluenceClass* keg = NewInfluence(manager, kPowderKegInfluence, "DskBombInfluence", "bomb", 1, 2);
  AddParam<ParamObjectString>(keg, "Hierarchy path", "props\\powder_keg.hie");
  // Two cinders into its hero's hand every turn until the curse is lifted.
  DskInfluenceClass* curse = NewInfluence(manager, kRustingCurseInfluence, "DskCardAddInfluence", "curse", 2, 1);
  AddParam<ParamObjectString>(curse, "Card class", "common_cinder");
  AddParam<ParamObjectString>(curse, "Card tag", "");
  AddParam<ParamObjectBool>(curse, "All players", false);
  AddParam<ParamObjectBool>(curse, "Random player", false);
  AddParam<ParamObjectBool>(curse, "Is global", false);
}

}  // namespace Vyr::Content
