// Three influences of the sample battle that hurt their own hero or answer the damage heroes deal.
#include "tools/content_builder/dsk_self_damage_influences.h"

#include <string>

#include "game/content/influence_class.h"
#include "game/content/param_objects.h"

namespace Vyr::Content {

namespace {

// A class that names its behaviour as loading stores it: the builder does not run behaviours.
DskInfluenceClass* NewClass(DskInfluenceManager* manager, const char* name, const char* behaviour, const char* tags,
                            int32_t counter, int32_t multiplicity) {
  auto* cls = new DskInfluenceClass(name);
  cls->utfPrefix = std::string("inf_") + name;
  cls->SetTags(tags);
  cls->defaultCounter = counter;
  cls->multiplicity = multiplicity;
  cls->StoreInfluenceInstanceClassName(behaviour);
  manager->InsertObject(cls, DskInfluenceManager::INFLUENCES, 1);
  return cls;
}

template <class P>
void Param(DskInfluenceClass* cls, const char* name, typename P::ValueType value) {
  auto* param = new P(name);
  param->value = value;
  cls->InsertObject(param, DskInfluenceClass::PARAMS, 1);
}

}  // namespace

void AddSelfDamageInfluences(DskInfluenceManager* manager) {
  // One point per stack at every end of the heroes' turn, through block.
  DskInfluenceClass* wound = NewClass(manager, kOpenWoundInfluence, "DskBleedInfluence", "bleed,dot", 2, 1);
  Param<ParamObjectInt>(wound, "Damage", 1);
  Param<ParamObjectBool>(wound, "Piercing", true);
  // Cards take at most 24 HP from the boss in a heroes' turn; a "meat" card adds its second magic
  // value to the limit for the rest of the battle.
  DskInfluenceClass* hide =
      NewClass(manager, kWardenHideInfluence, "DskCapDamageFromCardsSingleTurnInfluence", "boss,cap", 24, 0);
  Param<ParamObjectString>(hide, "Card tag for cap increase", "meat");
  Param<ParamObjectCardChannel>(hide, "Increase amount channel", 5);
  // Two HP for each monster the hero kills while others still stand.
  NewClass(manager, kHuntersFangInfluence, "DskHealOnMonsterKillInfluence", "relic,heal", 2, 1);
}

}  // namespace Vyr::Content
