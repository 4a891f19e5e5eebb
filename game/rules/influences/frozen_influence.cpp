/*
 * Multiplies the cost of the owner's cards at turn start and hands the exact differences to a
 * second influence, DskFrozenRevertInvisibleInfluence. Effects play on every peer that runs the
 * phase, while costs change only where the hero is authoritative.
 */
#include "game/rules/influences/frozen_influence.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/log_fail.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/content/influence_manager.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/card_influence_support.h"
#include "game/rules/influences/frozen_revert_invisible_influence.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_support.h"

using namespace DskInfluenceSupport;

namespace {
constexpr const char* kCostMultiplier = "Cost multiplier";
}  // namespace

VYR_CLASS(DskFrozenInfluence, DskInfluenceInstanceBase)

void DskFrozenInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kCostMultiplier));
}

void DskFrozenInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  presentationTimer_.Set(0.0f);
  if (execution.phase != PHASE_TURN_START) return;
  DskDungeon* arena = ArenaOf(execution.controller);
  DskCharacterObj* hero = FindHero(arena, GetLinkedCharacterId());
  DskCharacterDungeonComponent* piles = PilesOf(hero);
  DskInfluenceController* influences = arena ? arena->GetInfluenceController() : nullptr;
  if (!piles || !influences) return;
  TriggerOwnerEffects(arena);
  NotifyUsed();
  presentationTimer_.Set(kPresentationTime);
  if (!hero->authoritative) return;
  DskInfluenceManager* manager = DskInfluenceManager::Instance();
  // The revert influence is found and created before any cost is touched, so a failure here leaves
  // the cards as they were.
  DskInfluenceClass* revertClass = manager ? manager->FindByName(kRevertClass) : nullptr;
  if (!revertClass) {
    return Vyr::Fail<void>("DskFrozenInfluence::BeginExecute -> Influence %s not found", kRevertClass);
  }
  Vyr::StrongRef<DskInfluenceInstanceBase> made = DskInfluenceSupport::NewInfluence(revertClass, hero->id, std::nullopt);
  auto* revert = Vyr::Cast<DskFrozenRevertInvisibleInfluence>(made.Get());
  if (!revert) return;
  // Without the param the multiplier is 0, which makes the cards free.
  const int32_t multiplier = GetParamInt(kCostMultiplier, 0);
  std::vector<DskFrozenRevertInvisibleInfluence::Change> changes;
  // Covers the piles from PILE_HAND up to, but not including, PILE_VOID.
  for (uint8_t pile = PILE_HAND; pile < PILE_VOID; ++pile)
    for (DskCardInstance* card : piles->Pile(pile)) {
      const int32_t before = DskInfluenceSupport::GetCost(card);
      DskInfluenceSupport::SetCost(card, before * multiplier);
      // Reads the cost back instead of trusting the product, so the record holds what SetCost
      // really changed. A cost of 3 with multiplier 2 gives +3, with multiplier 0 it gives -3; a
      // card that costs 0 gets no entry.
      const int32_t delta = DskInfluenceSupport::GetCost(card) - before;
      if (delta != 0) changes.push_back({card->GetInstanceId(), delta});
    }
  // The changes go in before the push, so the influence is complete when the controller receives
  // it.
  revert->SetChanges(std::move(changes));
  influences->PushInfluence(revert, hero->GetCharacterInstance(), 1);
}
