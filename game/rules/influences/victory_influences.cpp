#include "game/rules/influences/victory_influences.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "game/rules/board/battle_figures.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskInfluenceSupport;

namespace {
constexpr const char* kHealMultiplier = "Heal multiplier";
constexpr const char* kDamageMultiplier = "Damage multiplier";
constexpr const char* kHealPercentage = "Heal percentage";
constexpr const char* kThresholdPercentage = "Threshold percentage";

DskDungeon* BoardOf(EmwDungeonBase* arena) {
  auto* board = Vyr::Cast<DskDungeon>(arena);
  return board ? board : DskDungeon::GetCurrentArena();
}

// The whole percent of maximum HP the hero has; 0 without piles or maximum.
int32_t HPPercentage(const DskCharacterDungeonComponent* piles) {
  if (!piles || piles->maxHitPoints <= 0) return 0;
  return static_cast<int32_t>(double(piles->hitPoints) / double(piles->maxHitPoints) * 100.0);
}

}  // namespace

VYR_CLASS(DskThreeSeashellsInfluence, DskInfluenceInstanceBase, IOnCharacterDamageInfluence)
VYR_CLASS(DskFeedbackLoopInfluence, DskInfluenceInstanceBase, IOnCharacterDamageInfluence)
VYR_CLASS(DskTinyAnchorInfluence, DskInfluenceInstanceBase, IOnVictoryInfluence)
VYR_CLASS(DskBandaidInfluence, DskInfluenceInstanceBase, IOnVictoryInfluence)

// ---- three seashells ----

void DskThreeSeashellsInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectFloat(kHealMultiplier));
}

void DskThreeSeashellsInfluence::OnCharacterDamaged(EmwDungeonBase* arena, EmwDungObj* hero, EmwDungObj*,
                                                    int32_t hpLost, int32_t) {
  auto* owner = Vyr::Cast<DskCharacterObj>(hero);
  if (!owner || owner->id != GetLinkedCharacterId()) return;
  const double heal = std::floor(double(hpLost) * double(GetParamFloat(kHealMultiplier, 1.0f)));
  if (!(heal >= 1.0)) return;
  DskDungeon* board = BoardOf(arena);
  std::vector<EmwDungObj*> others;
  if (board)
    for (DskCharacterObj* other : board->GetCharacters())
      if (other != owner && !other->IsDead()) others.push_back(other);
  Vyr::StrongRef<DskInfluenceInstanceBase> self(this);
  for (EmwDungObj* each : others) {
    auto* other = static_cast<DskCharacterObj*>(each);
    DskCharacterDungeonComponent* piles = PilesOf(other);
    if (!piles || !other->IsAlive()) continue;
    const int64_t amount = std::min<int64_t>(piles->maxHitPoints - piles->hitPoints, int64_t(std::min(heal, 1e9)));
    if (amount > 0) QueueHP(other, static_cast<int32_t>(amount), true);
  }
  NotifyUsed();
  TriggerOwnerEffects(board);
  TriggerTargetEffects(board, others);
}

// ---- feedback loop ----

void DskFeedbackLoopInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kDamageMultiplier));
}

void DskFeedbackLoopInfluence::OnCharacterDamaged(EmwDungeonBase* arena, EmwDungObj* hero, EmwDungObj* source,
                                                  int32_t hpLost, int32_t) {
  auto* owner = Vyr::Cast<DskCharacterObj>(hero);
  auto* monster = Vyr::Cast<DskMonsterObj>(source);
  if (!owner || owner->id != GetLinkedCharacterId() || !monster) return;
  DskDungeon* board = BoardOf(arena);
  Vyr::StrongRef<DskInfluenceInstanceBase> self(this);
  NotifyUsed();
  TriggerOwnerEffects(board);
  TriggerTargetEffects(board, {monster});
  if (monster->IsDead()) return;
  const int64_t damage = int64_t(hpLost) * GetParamInt(kDamageMultiplier, 2);
  if (damage >= 1) DskInfluenceSupport::PushMonsterHit(monster, owner, static_cast<uint32_t>(std::min<int64_t>(damage, 0xFFFF)));
}

// ---- tiny anchor ----

void DskTinyAnchorInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kHealPercentage));
  DeclareParam(influenceClass, new ParamObjectInt(kThresholdPercentage));
}

DskCharacterObj* DskTinyAnchorInfluence::LowOwner(DskDungeon* arena) {
  DskCharacterObj* owner = FindHero(arena, GetLinkedCharacterId());
  if (!IsLiving(owner) || !owner->IsAlive()) return nullptr;
  return GetParamInt(kThresholdPercentage, 33) >= HPPercentage(PilesOf(owner)) ? owner : nullptr;
}

void DskTinyAnchorInfluence::Tick(IDskRunningBattle* controller) {
  DskInfluenceInstanceBase::Tick(controller);
  SetActive(LowOwner(ArenaOf(controller)) != nullptr);
}

void DskTinyAnchorInfluence::OnVictory(DskDungeon* arena) {
  DskCharacterObj* owner = LowOwner(arena);
  if (!owner) return;
  const int64_t heal = int64_t(GetParamInt(kHealPercentage, 67)) * PilesOf(owner)->maxHitPoints / 100;
  QueueHP(owner, static_cast<int32_t>(std::clamp<int64_t>(heal, INT32_MIN, INT32_MAX)), true);
}

// ---- bandaid ----

bool DskBandaidInfluence::ShouldBeRemoved(DskDungeon* arena) {
  return GetCounter() <= 0 || DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

void DskBandaidInfluence::Heal(DskDungeon* arena) {
  DskCharacterObj* owner = FindHero(arena, GetLinkedCharacterId());
  if (!IsLiving(owner)) return;
  DskCharacterDungeonComponent* piles = PilesOf(owner);
  if (!piles) {
    return Vyr::Fail<void>("DskBandaidInfluence::Heal -> missing character component");
  }
  if (piles->hitPoints <= 0) return;
  HealDirectly(piles, GetCounter());
}
