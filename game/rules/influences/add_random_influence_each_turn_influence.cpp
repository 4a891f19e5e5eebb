/*
 * Gives the linked hero a named influence at each turn start, with a counter drawn from a
 * configured range. The draws come from a generator owned by this instance and seeded once from
 * the hero's floor seed, so the same seed and number of draws lead to the same counters. Decoding
 * an execution repeats only the effects and the notice, without drawing or adding.
 */
#include "game/rules/influences/add_random_influence_each_turn_influence.h"

#include <algorithm>
#include <string>

#include "engine/core/log_sink.h"
#include "engine/storage/file.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/influence_battle_hooks.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/influence_manager.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/influences/resource_influences.h"
#include "game/rules/influences/running_battle.h"

using namespace DskInfluenceSupport;
using namespace DskResourceInfluencesShared;

namespace {
constexpr const char* kCounterMin = "Counter min";
constexpr const char* kCounterMax = "Counter max";
}  // namespace

VYR_CLASS(DskAddRandomInfluenceEachTurnInfluence, DskInfluenceInstanceBase)

void DskAddRandomInfluenceEachTurnInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectString(kInfluenceName));
  DeclareParam(influenceClass, new ParamObjectInt(kCounterMin));
  DeclareParam(influenceClass, new ParamObjectInt(kCounterMax));
}

// Returns no value when the hero is null or its character instance does not offer the run state
// interface.
std::optional<uint32_t> DskAddRandomInfluenceEachTurnInfluence::SeedOf(DskCharacterObj* hero) {
  auto* runState = hero ? Vyr::Cast<IDskInfluenceCharacter>(hero->GetCharacterInstance()) : nullptr;
  if (!runState) return std::nullopt;
  return runState->GetFloorSeed();
}

int32_t DskAddRandomInfluenceEachTurnInfluence::DrawCounter() {
  const int64_t low = GetParamInt(kCounterMin, 1);
  // Data with the maximum below the minimum gets the minimum, not a draw over a negative span.
  const int64_t high = std::max<int64_t>(low, GetParamInt(kCounterMax, 3));
  // The 64-bit arithmetic keeps the span from overflowing even for the widest int32 range. With
  // limits 1 and 3 the span is 3, and a raw draw of 7 gives 1 + 7 % 3 = 2.
  const uint64_t span = static_cast<uint64_t>(high - low) + 1;
  return static_cast<int32_t>(low + static_cast<int64_t>(engine_.Next() % span));
}

void DskAddRandomInfluenceEachTurnInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  presentationTimer_.Set(0.0f);
  DskDungeon* arena = ArenaOf(execution.controller);
  DskCharacterObj* hero = FindHero(arena, GetLinkedCharacterId());
  if (execution.phase != PHASE_TURN_START || !hero) return;
  // Seeding on each turn would restart the sequence and repeat the same first draw. The flag is
  // set even without a seed, so the generator then keeps its initial state for good.
  if (!seeded_) {
    if (std::optional<uint32_t> seed = SeedOf(hero)) engine_.seed(*seed);
    seeded_ = true;
  }
  const std::string name = GetParamString(kInfluenceName, "screws");
  DskInfluenceManager* manager = DskInfluenceManager::Instance();
  // The name is checked before the draw, so an unknown influence does not advance the generator,
  // and the timer stays at 0.
  if (!manager || !manager->FindByName(name.c_str())) {
    Vyr::Log(Vyr::LOG_WARNING, "DskAddRandomInfluenceEachTurnInfluence::BeginExecute -> Influence %s not found",
             name.c_str());
    return;
  }
  const int32_t counter = DrawCounter();
  DskCardContext context;
  context.dungeon = arena;
  context.character = hero;
  DskInfluenceSupport::AddInfluence(name, hero, context, counter);
  TriggerOwnerEffects(arena);
  NotifyUsed();
  presentationTimer_.Set(kPresentationTime);
}

void DskAddRandomInfluenceEachTurnInfluence::DecodeExecution(Vyr::File*, const DskInfluenceExecution& execution) {
  // Other phases show nothing, matching the execution itself.
  if (execution.phase != PHASE_TURN_START) return;
  TriggerOwnerEffects(ArenaOf(execution.controller));
  NotifyUsed();
}
