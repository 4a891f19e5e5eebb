/*
 * Holds two influences on monsters: one raises the damage they deal to the linked hero, the other
 * shortens their actions when these follow closely on each other. The speed-up keeps a chain
 * length and the time since the last action. Tick ages that time by the arena clock and ends the
 * chain after the timeout, while StartAction extends it. The lookup at the end finds the speed-up
 * influence by class name and monster id.
 */
#include "game/rules/influences/monster_influences.h"

#include <algorithm>
#include <cmath>

#include "game/rules/board/battle_figures.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/content/card_params.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/running_battle.h"
#include "game/rules/monsters/monster_obj.h"

namespace {

constexpr const char* kPercent = "Use counter as percent multiplier";
constexpr const char* kAddition = "Use counter as addition";

// Converts the battle clock from milliseconds to seconds, and gives 0 when there is no controller
// or arena.
float ArenaSeconds(IDskRunningBattle* controller) {
  DskDungeon* arena = controller ? controller->GetArena() : nullptr;
  return arena ? float(arena->battleClock) / 1000.0f : 0.0f;
}

}  // namespace

VYR_CLASS(DskModifyMonsterDamageInfluence, DskInfluenceInstanceBase, IMonsterDamageModifierInfluence)
VYR_CLASS(DskSpeedUpMonsterActionsInfluence, DskInfluenceInstanceBase)

void DskModifyMonsterDamageInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectBool(kPercent));
  DeclareParam(influenceClass, new ParamObjectBool(kAddition));
}

// Both flags read the same counter, and with both set the percentage is applied before the
// addition. With damage 10, counter 25 and only the percent flag, 12.5 is floored to 12.
int16_t DskModifyMonsterDamageInfluence::ModifyMonsterDamage(DskMonsterObj*, DskCharacterObj* target, int16_t damage) {
  if (!target || target->id != GetLinkedCharacterId()) return damage;
  if (damage == 0) return 0;
  const int32_t percent = GetParamBool(kPercent, false) ? GetCounter() + 100 : 100;
  const int32_t addition = GetParamBool(kAddition, false) ? GetCounter() : 0;
  const float scaled = std::floor(float(damage) / 100.0f * float(percent)) + float(addition);
  // Held at 32767: a raised hit must not wrap into a small or negative one.
  const int16_t raised = DskSaturate<int16_t>(scaled);
  // A nonzero hit on the linked hero grows by at least 1 unless it is already at 32767. Damage 3
  // at 110 percent floors back to 3, so 4 is returned.
  return raised > damage ? raised : static_cast<int16_t>(std::min<int32_t>(damage + 1, 32767));
}

void DskSpeedUpMonsterActionsInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  lastArenaTime_ = ArenaSeconds(execution.controller);
  chainLength_ = 0;
  // Starts at the timeout itself; the checks use a strict greater-than, so the chain counts as
  // lapsed once further time has passed.
  timeSinceLastAction_ = kChainTimeout;
}

void DskSpeedUpMonsterActionsInfluence::Tick(IDskRunningBattle* controller) {
  const float now = ArenaSeconds(controller);
  timeSinceLastAction_ += now - lastArenaTime_;
  lastArenaTime_ = now;
  if (timeSinceLastAction_ > kChainTimeout) chainLength_ = 0;
  DskInfluenceInstanceBase::Tick(controller);
}

float DskSpeedUpMonsterActionsInfluence::GetSpeedFactor() const {
  if (timeSinceLastAction_ > kChainTimeout) return 1.0f;
  // Chain lengths 0 and 1 both give 1.0, length 2 gives 0.8 and length 3 gives 0.6. From length 6
  // on, the lower bound of 0.001 keeps the factor above zero.
  return std::clamp(1.0f - 0.2f * float(chainLength_ - 1), 0.001f, 1.0f);
}

float DskSpeedUpMonsterActionsInfluence::StartAction() {
  // The factor is taken before the chain grows, so in an unbroken chain the first two actions run
  // at 1.0 and the third at 0.8.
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
