/*
 * Holds three independent influences that act through hooks. The damage limiter ranks monsters by
 * predicted damage on each tick while it is refreshing, and its damage hook looks attackers up in
 * that ranking's result. The kill influence sorts monsters into three kinds by class data and
 * exhausts the killing card. The draw influence fixes a bonus at the monsters' turn end and hands
 * it out when the turn draw is counted.
 */
#include "game/rules/influences/monster_cap_influences.h"

#include <algorithm>
#include <utility>

#include "engine/core/log_sink.h"
#include "engine/storage/random_engine.h"
#include "game/rules/board/battle_figures.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/board/card_context_cache.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/contraption_base.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/monsters/monster_attack_action.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskInfluenceSupport;

namespace {
constexpr const char* kDamageLimit = "Damage limit";
constexpr const char* kOwnerOnly = "Owner only";
constexpr const char* kIncludeBosses = "Include Bosses";
constexpr const char* kIncludeMinibosses = "Include Minibosses";
constexpr const char* kIncludeCommon = "Include common monsters";
constexpr const char* kAddToSelf = "Add to self";
constexpr const char* kAddToOthers = "Add to others";
// The floor of the final boss: its range is exactly this floor.
constexpr uint16_t kFinalBossFloor = 12;

}  // namespace

VYR_CLASS(DskLimitHighestMonsterDamageInfluence, DskInfluenceInstanceBase, IMonsterDamageModifierInfluence)
VYR_CLASS(DskNonchalantInfluence, DskInfluenceInstanceBase, IOnMonsterKilledInfluence)
VYR_CLASS(DskFeederBeltInfluence, DskInfluenceInstanceBase, IModifyBeginTurnDrawInfluence)

// ---- DskLimitHighestMonsterDamageInfluence ----

void DskLimitHighestMonsterDamageInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kDamageLimit));
  DeclareParam(influenceClass, new ParamObjectBool(kOwnerOnly));
}

void DskLimitHighestMonsterDamageInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  // The turn start switches the refresh on and an execution in another phase switches it off,
  // which freezes the last choice in capped_.
  refreshing_ = execution.phase == PHASE_TURN_START;
}

void DskLimitHighestMonsterDamageInfluence::Tick(IDskRunningBattle* controller) {
  DskInfluenceInstanceBase::Tick(controller);
  if (refreshing_) RefreshCappedMonsters(ArenaOf(controller));
}

// Ranks the living monsters that intend to attack and caps the first ones, as many as the counter
// says. With a counter of 2 and predictions of 5, 9 and 8, the monsters at 9 and 8 are chosen.
void DskLimitHighestMonsterDamageInfluence::RefreshCappedMonsters(DskDungeon* arena) {
  // Cleared first: the predictions below ask this influence too and must see no cap.
  capped_.clear();
  const bool ownerOnly = GetParamBool(kOwnerOnly, true);
  DskCharacterObj* owner = FindHero(arena, GetLinkedCharacterId());
  // Without its hero on the board nothing is capped until the next refresh finds it.
  if (!owner) return;
  const int32_t ownerSector = arena->GetSpace().GetSectorIndex(owner->x, owner->y);
  std::vector<std::pair<uint16_t, uint32_t>> ranked;
  for (DskMonsterObj* monster : LivingMonsters(arena)) {
    DskMonsterAttackAction* attack = DskMonsterAttackAction::FindAttack(monster->GetIntent());
    if (!attack) continue;
    // With "Owner only", a monster outside the hero's sector is left out and doesn't take up a
    // capped place.
    if (ownerOnly && arena->GetSpace().GetSectorIndex(monster->x, monster->y) != ownerSector) continue;
    uint16_t predicted = 0;
    if (ownerOnly) {
      predicted = attack->GetOutputDamage(arena, monster, owner);
    } else {
      // Without "Owner only", a monster is ranked by its damage summed over its targets, so 4 on
      // each of three heroes outranks 10 on one.
      for (DskCharacterObj* target : attack->GetTargets(arena, monster))
        predicted = HitAmount(int64_t(predicted) + attack->GetOutputDamage(arena, monster, target));
    }
    ranked.emplace_back(predicted, monster->id);
  }
  // The sort is stable, so monsters with equal predictions keep their list order and the choice
  // between them doesn't change from tick to tick without cause.
  std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  // A negative counter becomes 0 first, as the cast to an unsigned type would otherwise turn it
  // into a huge limit.
  const size_t kept = static_cast<size_t>(std::max(GetCounter(), 0));
  for (size_t i = 0; i < ranked.size() && i < kept; ++i) capped_.push_back(ranked[i].second);
}

// The target plays no part: a chosen monster is capped against whichever hero it hits, even when
// only the owner was used for the ranking. With a limit of 6, damage of 14 becomes 6 and damage of
// 4 stays 4.
int16_t DskLimitHighestMonsterDamageInfluence::ModifyMonsterDamage(DskMonsterObj* attacker, DskCharacterObj*,
                                                                   int16_t damage) {
  if (!attacker || std::find(capped_.begin(), capped_.end(), attacker->id) == capped_.end()) return damage;
  const int32_t limit = GetParamInt(kDamageLimit, 6);
  return static_cast<int16_t>(std::min<int32_t>(damage, limit));
}

// ---- DskNonchalantInfluence ----

void DskNonchalantInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectBool(kIncludeBosses));
  DeclareParam(influenceClass, new ParamObjectBool(kIncludeMinibosses));
  DeclareParam(influenceClass, new ParamObjectBool(kIncludeCommon));
}

bool DskNonchalantInfluence::Qualifies(DskMonsterObj* monster) const {
  DskMonsterClass* cls = monster ? monster->GetMonsterClass() : nullptr;
  if (!cls) return false;
  if (!cls->boss) return GetParamBool(kIncludeCommon, false);
  // Both ends of the range must match, so a boss with a range of 10 to 12 falls under "Include
  // Minibosses".
  if (cls->floorRange.x == kFinalBossFloor && cls->floorRange.y == kFinalBossFloor)
    return GetParamBool(kIncludeBosses, false);
  return GetParamBool(kIncludeMinibosses, false);
}

void DskNonchalantInfluence::OnCardKillsMonster(DskCharacterObj*, DskMonsterObj* monster, DskCardContext) {
  SetActive(Qualifies(monster));
}

void DskNonchalantInfluence::OnMonsterKilled(DskDungeon* arena, DskMonsterObj* monster, EmwDungObj* killer,
                                             DskCardContextCache* cache) {
  // Without a cache there is no card to exhaust, so the kill is ignored.
  if (!Qualifies(monster) || !cache) return;
  bool othersAlive = false;
  // The killed monster is left out of the comparison, as the list may still contain it.
  for (DskMonsterObj* other : LivingMonsters(arena)) othersAlive |= other != monster;
  if (!othersAlive) return;
  NotifyUsed();
  auto* hero = Vyr::Cast<DskCharacterObj>(killer);
  // The use is reported on each machine that gets this far, but only the one with authority over
  // the hero moves the card.
  if (!hero || !hero->authoritative) return;
  DskCharacterDungeonComponent* piles = PilesOf(hero);
  DskCardInstance* card = piles ? piles->FindCardInstance(static_cast<uint16_t>(cache->cardInstanceId)) : nullptr;
  if (!card) {
    Vyr::Log(Vyr::LOG_WARNING, "DskNonchalantInfluence::OnMonsterKilled -> Card %d not found", cache->cardInstanceId);
    return;
  }
  // The card is moved from whichever pile holds it, so this code needn't know how far its play has
  // got.
  piles->MoveCardFromAnyPile(card, PILE_EXHAUST, INSERT_BOTTOM, Vyr::SharedRandomEngine());
}

// ---- DskFeederBeltInfluence ----

void DskFeederBeltInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectBool(kAddToSelf));
  DeclareParam(influenceClass, new ParamObjectBool(kAddToOthers));
}

void DskFeederBeltInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  DskDungeon* arena = ArenaOf(execution.controller);
  // The bonus is fixed here, ahead of the next turn draw: 3 crystals with a counter of 2 give 6
  // extra cards. Crystals gained or spent afterwards don't alter it until the next monsters' turn
  // end, and a missing hero leaves it at 0.
  if (execution.phase == PHASE_MONSTERS_TURN_END) {
    extraDraw_ = 0;
    DskInfluenceController* influences = arena ? arena->GetInfluenceController() : nullptr;
    if (FindHero(arena, GetLinkedCharacterId()) && influences)
      extraDraw_ = influences->CountInfluence(DskContraptionInfluence::kCrystals, GetLinkedCharacterId(),
                                              DskInfluenceController::COUNT_SUM_COUNTERS) *
                   GetCounter();
  } else if (execution.phase == PHASE_TURN_START && extraDraw_ != 0) {
    // The turn start only reports and shows the bonus; the cards themselves come from
    // ModifyTurnDraw.
    NotifyUsed();
    TriggerOwnerEffects(arena);
  }
}

// Adds the same full bonus for each hero whose flag allows it, without sharing it out: a draw of 5
// with a bonus of 6 becomes 11. The bonus isn't used up here, so the result doesn't depend on the
// order in which heroes are asked.
int32_t DskFeederBeltInfluence::ModifyTurnDraw(DskCharacterObj* hero, int32_t count) {
  if (!hero) return count;
  const bool own = hero->id == GetLinkedCharacterId();
  if ((own && GetParamBool(kAddToSelf, true)) || (!own && GetParamBool(kAddToOthers, false)))
    return count + extraDraw_;
  return count;
}
