// The sample battle's influences: a burn the wick cards leave behind, a shield that turns kept block
// into stamina and the stupor the cinder card brings. Each names the behaviour that runs it; the
// parameters are those the behaviour reads.
#include "tools/content_builder/dsk_influences.h"

#include "game/content/influence_class.h"
#include "tools/content_builder/dsk_battle_content.h"
#include "tools/content_builder/dsk_battlefield_content.h"
#include "tools/content_builder/dsk_card_side_content.h"
#include "tools/content_builder/dsk_self_damage_influences.h"
#include "tools/content_builder/dsk_kill_influences.h"
#include "tools/content_builder/dsk_cauldron_mark_influences.h"
#include "tools/content_builder/dsk_contraption_content.h"
#include "tools/content_builder/dsk_resource_influences.h"
#include "tools/content_builder/dsk_turn_rule_influences.h"

namespace Vyr::Content {

// The behaviours are named, not instantiated: the builder has none of them, so the class name is
// stored as data, as loading does, and the parameters are written as they are.
DskInfluenceClass* NewInfluence(DskInfluenceManager* manager, const char* name, const char* behaviour, const char* tags,
                                int32_t defaultCounter, int32_t multiplicity) {
  auto* cls = new DskInfluenceClass(name);
  cls->utfPrefix = std::string("inf_") + name;
  cls->SetTags(tags);
  cls->defaultCounter = defaultCounter;
  cls->multiplicity = multiplicity;
  cls->StoreInfluenceInstanceClassName(behaviour);
  manager->InsertObject(cls, DskInfluenceManager::INFLUENCES, 1);
  return cls;
}

namespace {

StrongRef<DskInfluenceManager> SampleInfluenceManager() {
  StrongRef<DskInfluenceManager> manager(new DskInfluenceManager("Influences"));
  DskInfluenceClass* burn = NewInfluence(manager.Get(), kWickBurnInfluence, "DskBleedInfluence", "burn,dot", 2, 1);
  AddInfluenceParam<ParamObjectInt>(burn, "Damage", 2);
  AddInfluenceParam<ParamObjectBool>(burn, "Piercing", false);
  NewInfluence(manager.Get(), kPaddedShieldInfluence, "DskPaddedShieldInfluence", "block", 1, 1);
  DskInfluenceClass* stupor =
      NewInfluence(manager.Get(), kCinderStuporInfluence, "DskArcaneStuporInfluence", "curse", 1, 0);
  AddInfluenceParam<ParamObjectString>(stupor, "Stupor card id", "common_cinder");
  AddInfluenceParam<ParamObjectCardType>(stupor, "Card type", 0);
  AddBattleInfluences(manager.Get());
  AddCardSideInfluences(manager.Get());
  AddTurnRuleInfluences(manager.Get());
  AddSelfDamageInfluences(manager.Get());
  AddKillInfluences(manager.Get());
  AddResourceInfluences(manager.Get());
  AddContraptionInfluences(manager.Get());
  AddBattlefieldInfluences(manager.Get());
  AddCauldronAndMarkInfluences(manager.Get());
  return manager;
}

}  // namespace

bool SaveDskInfluences(std::string& error) {
  if (SampleInfluenceManager()->SaveAll()) return true;
  error = "cannot save the influences";
  return false;
}

}  // namespace Vyr::Content
