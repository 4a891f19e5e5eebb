/*
 * Shortens a monster's actions as they follow closely on one another. StartAction hands out a
 * duration factor and lengthens the chain, while Tick measures the pause on the arena's battle
 * clock and clears the chain once the pause exceeds the timeout. BeginExecute sets the clock
 * reference, so that the first Tick after it adds only the time since then.
 */
#include "game/rules/influences/speed_up_monster_actions_influence.h"

#include <algorithm>

#include "game/rules/board/dungeon.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/influences/running_battle.h"
#include "game/rules/monsters/monster_obj.h"

namespace {
float ArenaSeconds(IDskRunningBattle* controller) {
  DskDungeon* arena = controller ? controller->GetArena() : nullptr;
  // The battle clock is divided from milliseconds to seconds, the unit of kChainTimeout.
  return arena ? float(arena->battleClock) / 1000.0f : 0.0f;
}
}  // namespace

VYR_CLASS(DskSpeedUpMonsterActionsInfluence, DskInfluenceInstanceBase)

void DskSpeedUpMonsterActionsInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  lastArenaTime_ = ArenaSeconds(execution.controller);
  chainLength_ = 0;
  timeSinceLastAction_ = kChainTimeout;
}

void DskSpeedUpMonsterActionsInfluence::Tick(IDskRunningBattle* controller) {
  const float now = ArenaSeconds(controller);
  timeSinceLastAction_ += now - lastArenaTime_;
  lastArenaTime_ = now;
  // A pause of exactly 4 seconds still keeps the chain.
  if (timeSinceLastAction_ > kChainTimeout) chainLength_ = 0;
  DskInfluenceInstanceBase::Tick(controller);
}

float DskSpeedUpMonsterActionsInfluence::GetSpeedFactor() const {
  if (timeSinceLastAction_ > kChainTimeout) return 1.0f;
  // Chain lengths 0 and 1 both give 1.0, then 2 gives 0.8 and 5 gives 0.2. From 6 on the lower
  // limit of 0.001 keeps the factor above zero.
  return std::clamp(1.0f - 0.2f * float(chainLength_ - 1), 0.001f, 1.0f);
}

float DskSpeedUpMonsterActionsInfluence::StartAction() {
  // The factor is read before the chain grows; otherwise the second action would already run at
  // 0.8 instead of the third.
  const float factor = GetSpeedFactor();
  ++chainLength_;
  timeSinceLastAction_ = 0.0f;
  return factor;
}

namespace DskDungeonHelpers {

DskSpeedUpMonsterActionsInfluence* FindSpeedUpMonsterActionsInfluence(DskDungeon* arena, DskMonsterObj* monster) {
  DskInfluenceController* controller = arena ? arena->GetInfluenceController() : nullptr;
  if (!controller || !monster) return nullptr;
  return Vyr::Cast<DskSpeedUpMonsterActionsInfluence>(static_cast<Vyr::Object*>(
      controller->FindCharacterInfluence(DskSpeedUpMonsterActionsInfluence::kClassName, monster->id)));
}

}  // namespace DskDungeonHelpers
