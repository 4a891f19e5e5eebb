/*
 * Heals a badly hurt hero when the battle is won. LowOwner is the one test of who qualifies: Tick
 * uses it to light the influence and OnVictory to decide the heal, so the light and the payout
 * follow the same rule. Unset parameters fall back to a threshold of 33 and a heal of 67 percent.
 */
#include "game/rules/influences/tiny_anchor_influence.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/log_fail.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_support.h"

using namespace DskInfluenceSupport;

namespace {
constexpr const char* kHealPercentage = "Heal percentage";
constexpr const char* kThresholdPercentage = "Threshold percentage";

// The whole percent of maximum HP the hero has; 0 without piles or maximum.
int32_t HPPercentage(const DskCharacterDungeonComponent* piles) {
  if (!piles || piles->maxHitPoints <= 0) return 0;
  // The fraction is cut off, so 339 of 1000 HP counts as 33 and still meets a threshold of 33.
  return static_cast<int32_t>(double(piles->hitPoints) / double(piles->maxHitPoints) * 100.0);
}
}  // namespace

VYR_CLASS(DskTinyAnchorInfluence, DskInfluenceInstanceBase, IOnVictoryInfluence)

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
  // Multiplied in 64 bits so a large maximum cannot overflow, and divided last: 67 percent of 80
  // is 5360 / 100, which gives 53.
  const int64_t heal = int64_t(GetParamInt(kHealPercentage, 67)) * PilesOf(owner)->maxHitPoints / 100;
  QueueHP(owner, static_cast<int32_t>(std::clamp<int64_t>(heal, INT32_MIN, INT32_MAX)), true);
}
