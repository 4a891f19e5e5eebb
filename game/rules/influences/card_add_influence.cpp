/*
 * Gives random cards to chosen heroes at each turn start. BeginExecute picks the heroes, keeps
 * them in targets_ and adds the cards; EncodeExecution then writes their ids and empties the list.
 * On the receiving side DecodeExecution refills targets_ from those ids and calls the same
 * AddCards, so the choice of heroes is not made a second time. The list is therefore only
 * meaningful between choosing and encoding, or within one decode.
 */
#include "game/rules/influences/card_add_influence.h"

#include <cstdint>
#include <utility>

#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "engine/core/object.h"
#include "engine/storage/file.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/content_record.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/card_add_influences.h"
#include "game/rules/influences/card_add_request.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_hook_calls.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/presentation/common_effects_manager.h"

using namespace DskInfluenceSupport;
using namespace DskCardAddInfluencesShared;

VYR_CLASS(DskCardAddInfluence, DskInfluenceInstanceBase)

bool DskCardAddInfluence::IsGlobal() { return GetParamBool(kIsGlobal, false); }

bool DskCardAddInfluence::ShouldBeRemoved(DskDungeon* arena) {
  return GetCounter() <= 0 || DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

void DskCardAddInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectString(kCardClass));
  DeclareParam(influenceClass, new ParamObjectString(kCardTag));
  DeclareParam(influenceClass, new ParamObjectBool(kAllPlayers));
  DeclareParam(influenceClass, new ParamObjectBool(kRandomPlayer));
  DeclareParam(influenceClass, new ParamObjectBool(kIsGlobal));
}

std::vector<DskCharacterObj*> DskCardAddInfluence::GetTargets() const {
  std::vector<DskCharacterObj*> heroes;
  // The references are weak, so a hero destroyed since it was chosen drops out here instead of
  // leaving a dangling pointer.
  for (const Vyr::WeakRef& ref : targets_)
    if (auto* hero = ref.GetAs<DskCharacterObj>()) heroes.push_back(hero);
  return heroes;
}

std::vector<DskCharacterObj*> DskCardAddInfluence::ChooseTargets(DskDungeon* arena) {
  std::vector<DskCharacterObj*> living = LivingHeroes(arena);
  // The parameters have an order of precedence: all players wins over random player, and the owner
  // is used when neither applies. A dead or absent owner gives an empty list.
  if (GetParamBool(kAllPlayers, false)) return living;
  if (GetParamBool(kRandomPlayer, false) && !living.empty()) return {PickOne(living)};
  DskCharacterObj* owner = FindHero(arena, GetLinkedCharacterId());
  if (IsLiving(owner)) return {owner};
  return {};
}

void DskCardAddInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  // Clears any time left from an earlier execution, so phases that add nothing do not inherit its
  // wait.
  presentationTimer_.Set(0.0f);
  if (execution.phase != PHASE_TURN_START) return;
  DskDungeon* arena = ArenaOf(execution.controller);
  targets_.clear();
  for (DskCharacterObj* hero : ChooseTargets(arena)) targets_.emplace_back(hero);
  // Set even when no hero was chosen, so the step lasts equally long either way.
  presentationTimer_.Set(kEffectTime);
  AddCards(arena);
}

void DskCardAddInfluence::AddCards(DskDungeon* arena) {
  const std::vector<DskCharacterObj*> heroes = GetTargets();
  // Without receivers neither the owner's effects nor the use report happen.
  if (heroes.empty()) return;
  TriggerOwnerEffects(arena);
  NotifyUsed();
  for (DskCharacterObj* hero : heroes) {
    // Checked again because the list was stored earlier and the owner's effects have just run.
    if (!IsLiving(hero)) continue;
    DskCommonEffectsManager::Spawn(kDrawEffect, arena, hero);
    AddCardsTo(arena, hero);
  }
}

void DskCardAddInfluence::AddCardsTo(DskDungeon* arena, DskCharacterObj* hero) {
  std::vector<Vyr::StrongRef<DskCardInstance>> choices;
  DskInfluenceSupport::GetCardChoices(hero, choices, GetParamString(kCardClass, ""), GetParamString(kCardTag, ""), 0,
                                      false);
  // With nothing to choose from, the filters are not consulted at all.
  if (choices.empty()) return;
  DskCardAddRequest request;
  request.context.dungeon = arena;
  request.context.character = hero;
  request.receiver = hero;
  request.cards = std::move(choices);
  // The filters may drop or replace entries, which is why the list is tested for emptiness a
  // second time below.
  DskInfluenceHooks::FilterCardAdd(arena ? arena->GetInfluenceController() : nullptr, request);
  // These plain pointers are kept alive by the strong references in request.cards, so request must
  // outlive the loop.
  const std::vector<DskCardInstance*> remaining = Raw(request.cards);
  if (remaining.empty()) return;
  // The number of runs is read once, and each run picks from the same list, so one choice may come
  // up more than once.
  for (int32_t i = 0, runs = CounterRuns(); i < runs; ++i) DskInfluenceSupport::AddRandomCardToHand(hero, remaining);
}

bool DskCardAddInfluence::ExecuteStep(const DskInfluenceStep& step) {
  if (presentationTimer_.IsDone()) return true;
  return presentationTimer_.CountDown(step.frameTime);
}

void DskCardAddInfluence::EncodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) {
  if (execution.phase != PHASE_TURN_START) return;
  std::vector<uint32_t> ids;
  // Ids are written without a living check; the decoder skips heroes that are dead on its side.
  for (DskCharacterObj* hero : GetTargets()) ids.push_back(hero->id);
  const auto count = static_cast<uint32_t>(ids.size());
  // The layout is the count followed by the ids, so two heroes take 12 bytes and none takes 4. A
  // failed write is logged and not retried.
  if (stream->WriteU32Array(&count, 1) != 1 ||
      (count > 0 && stream->WriteU32Array(ids.data(), static_cast<int>(count)) != static_cast<int>(count)))
    Vyr::Log(Vyr::LOG_ERROR, "DskCardAddInfluence::EncodeExecution -> cannot write the receiving heroes");
  targets_.clear();
}

void DskCardAddInfluence::DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) {
  if (execution.phase != PHASE_TURN_START) return;
  // The size check below widens to 64 bits first: a count of 1073741825 times 4 would wrap to 4 in
  // 32 bits and pass.
  uint32_t count = 0;
  if (stream->ReadU32Array(&count, 1) != 1) return;
  // Four bytes an id: a count the message cannot hold is refused before anything is read.
  if (int64_t(count) * 4 > DskRecord::BytesLeft(stream)) {
    return Vyr::Fail<void>("DskCardAddInfluence::DecodeExecution -> %u heroes do not fit the message", count);
  }
  DskDungeon* arena = ArenaOf(execution.controller);
  targets_.clear();
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t id = 0;
    // A failed read ends the loop, but heroes already collected still get their cards.
    if (stream->ReadU32Array(&id, 1) != 1) break;
    // Only heroes of this board that still live receive cards; any other id is skipped.
    DskCharacterObj* hero = FindHero(arena, id);
    if (IsLiving(hero)) targets_.emplace_back(hero);
  }
  AddCards(arena);
  targets_.clear();
}
