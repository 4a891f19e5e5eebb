/*
 * Ties a card cost raise to the presence of a living monster. IsAffectedCard filters by card type
 * and IsActiveFor scans the arena, while the base's Tick applies and withdraws the raise from
 * their answers. ProcessEvent changes no cost itself; it asks for another pass when a card
 * arrives.
 */
#include "game/rules/influences/modify_cards_cost_permanent_influence.h"

#include <string>

#include "engine/core/log_fail.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/card_cost_influences.h"
#include "game/rules/influences/running_battle.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskCardCostInfluencesShared;

namespace {
constexpr const char* kLinkedMonster = "Linked monster name";
}  // namespace

VYR_CLASS(DskModifyCardsCostPermanentInfluence, DskModifyCardsCostInfluence, IOnMonsterKilledInfluence)

bool DskModifyCardsCostPermanentInfluence::IsAffectedCard(DskCardInstance* card) {
  // The type falls back to 1 both without an influence class and without the parameter.
  return HasClassType(card, GetInfluenceClass() ? GetInfluenceClass()->GetParamValue<ParamObjectCardType>(kCardType, 1)
                                                : 1);
}

bool DskModifyCardsCostPermanentInfluence::IsActiveFor(DskDungeon* arena, DskCharacterDungeonComponent*) {
  if (!arena) return false;
  const std::string name = GetParamString(kLinkedMonster, "skullspook");
  for (const auto& [id, ref] : arena->MonsterMap()) {
    auto* monster = ref.GetAs<DskMonsterObj>();
    // A dead monster still in the map does not count. With two matching monsters, killing one
    // leaves the condition true through the other.
    if (monster && !monster->IsDead() && monster->GetMonsterClass() && monster->GetMonsterClass()->GetName() == name)
      return true;
  }
  return false;
}

int DskModifyCardsCostPermanentInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  // Event kinds are told apart by the address of their kKind object, not by a value.
  if (event->kind == &DskEventCardAdded::kKind) refresh_ = true;
  return 1;
}

void DskModifyCardsCostPermanentInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectCardType(kCardType));
  DeclareParam(influenceClass, new ParamObjectString(kLinkedMonster));
}
