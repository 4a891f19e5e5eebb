/*
 * Chooses one hero at the turn start, puts random cards that match a class and a tag into that
 * hero's hand, and then retires. BeginExecute picks the hero and DecodeExecution takes the id from
 * the stream, and both hand over to AddCards through chosenHeroId_. ExecuteStep waits for the
 * presentation timer and sets done_, which makes ShouldBeRemoved true.
 */
#include "game/rules/influences/modify_random_player_battle_deck_influence.h"

#include <vector>

#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "engine/core/object.h"
#include "engine/storage/file.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/multiplayer_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/content_bounds.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/card_add_influence.h"
#include "game/rules/influences/card_add_influences.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/presentation/common_effects_manager.h"

using namespace DskInfluenceSupport;
using namespace DskCardAddInfluencesShared;

VYR_CLASS(DskModifyRandomPlayerBattleDeckInfluence, DskInfluenceInstanceBase)

bool DskModifyRandomPlayerBattleDeckInfluence::ShouldBeRemoved(DskDungeon* arena) {
  return done_ || DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

void DskModifyRandomPlayerBattleDeckInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectString(kCardClass));
  DeclareParam(influenceClass, new ParamObjectString(kCardTag));
  DeclareParam(influenceClass, new ParamObjectInt(kCardCount));
  DeclareParam(influenceClass, new ParamObjectBool(kRandomPlayer));
}

void DskModifyRandomPlayerBattleDeckInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  if (execution.phase != PHASE_TURN_START) return;
  DskDungeon* arena = ArenaOf(execution.controller);
  const std::vector<DskCharacterObj*> living = LivingHeroes(arena);
  // With no living hero the id keeps its former value, which is 0 until a first choice, and
  // AddCards returns at once on 0.
  if (!living.empty())
    chosenHeroId_ = GetParamBool(kRandomPlayer, true) ? PickOne(living)->id : GetLinkedCharacterId();
  // A card count of 0 or less doesn't start the timer.
  if (GetParamInt(kCardCount, 1) > 0) presentationTimer_.Set(DskCardAddInfluence::kEffectTime);
  AddCards(arena);
}

void DskModifyRandomPlayerBattleDeckInfluence::AddCards(DskDungeon* arena) {
  if (chosenHeroId_ == 0) return;
  NotifyUsed();
  DskMultiplayerObj* chosen = arena ? arena->GetObjectById(chosenHeroId_) : nullptr;
  // The effects need only an object with that id. The cards further down also need it to be a
  // living hero, which the linked character may no longer be.
  if (chosen) TriggerTargetEffects(arena, {chosen});
  if (chosen) DskCommonEffectsManager::Spawn(kDrawEffect, arena, chosen);
  auto* hero = Vyr::Cast<DskCharacterObj>(chosen);
  if (!IsLiving(hero)) return;
  std::vector<Vyr::StrongRef<DskCardInstance>> choices;
  DskInfluenceSupport::GetCardChoices(hero, choices, GetParamString(kCardClass, "car_001_com"),
                                      GetParamString(kCardTag, ""), 0, false);
  // The plain pointers refer to instances held by choices, so choices has to outlive the loop that
  // uses them.
  const std::vector<DskCardInstance*> raw = Raw(choices);
  if (raw.empty()) return;
  // The product is formed in 64 bits so that it can't overflow before it is bounded. A card count
  // of 2 with a counter of 3 asks for 6 cards; the list isn't shortened between draws, and a total
  // of 0 or less adds none.
  const int32_t total =
      DskContentBounds::Count(int64_t(GetParamInt(kCardCount, 1)) * GetCounter(), GetInfluenceClassName(), kCardCount);
  for (int32_t i = 0; i < total; ++i) DskInfluenceSupport::AddRandomCardToHand(hero, raw);
}

bool DskModifyRandomPlayerBattleDeckInfluence::ExecuteStep(const DskInfluenceStep& step) {
  if (!presentationTimer_.CountDown(step.frameTime)) return false;
  done_ = true;
  return true;
}

void DskModifyRandomPlayerBattleDeckInfluence::EncodeExecution(Vyr::File* stream, const DskInfluenceExecution&) {
  // The id is written even when it is 0, so the reader finds a value in the stream in either case.
  if (stream->WriteU32Array(&chosenHeroId_, 1) != 1)
    Vyr::Log(Vyr::LOG_ERROR, "DskModifyRandomPlayerBattleDeckInfluence::EncodeExecution -> cannot write the hero");
}

void DskModifyRandomPlayerBattleDeckInfluence::DecodeExecution(Vyr::File* stream,
                                                               const DskInfluenceExecution& execution) {
  uint32_t id = 0;
  // A failed read keeps the former choice and adds no cards.
  if (stream->ReadU32Array(&id, 1) != 1) return;
  chosenHeroId_ = id;
  AddCards(ArenaOf(execution.controller));
}
