#include "game/rules/influences/card_add_influences.h"

#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "engine/storage/file.h"
#include "engine/storage/random_engine.h"
#include "game/rules/board/battle_figures.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/content_bounds.h"
#include "game/rules/content/content_record.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/card_add_request.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_hook_calls.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/presentation/common_effects_manager.h"

using namespace DskInfluenceSupport;

VYR_CLASS(DskCardAddInfluence, DskInfluenceInstanceBase)
VYR_CLASS(DskModifyRandomPlayerBattleDeckInfluence, DskInfluenceInstanceBase)

namespace {
// The common effect a hero shows when it receives cards.
constexpr const char* kDrawEffect = "draw";

std::vector<DskCharacterObj*> LivingHeroes(DskDungeon* arena) {
  std::vector<DskCharacterObj*> living;
  if (!arena) return living;
  for (DskCharacterObj* hero : arena->GetCharacters())
    if (IsLiving(hero)) living.push_back(hero);
  return living;
}

DskCharacterObj* PickOne(const std::vector<DskCharacterObj*>& heroes) {
  return heroes.empty() ? nullptr : heroes[Vyr::SharedRandomEngine().Next() % heroes.size()];
}

std::vector<DskCardInstance*> Raw(const std::vector<Vyr::StrongRef<DskCardInstance>>& cards) {
  std::vector<DskCardInstance*> raw;
  raw.reserve(cards.size());
  for (const auto& card : cards)
    if (card) raw.push_back(card.Get());
  return raw;
}
}  // namespace

// ---- DskCardAddInfluence ----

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
  for (const Vyr::WeakRef& ref : targets_)
    if (auto* hero = ref.GetAs<DskCharacterObj>()) heroes.push_back(hero);
  return heroes;
}

std::vector<DskCharacterObj*> DskCardAddInfluence::ChooseTargets(DskDungeon* arena) {
  std::vector<DskCharacterObj*> living = LivingHeroes(arena);
  if (GetParamBool(kAllPlayers, false)) return living;
  if (GetParamBool(kRandomPlayer, false) && !living.empty()) return {PickOne(living)};
  DskCharacterObj* owner = FindHero(arena, GetLinkedCharacterId());
  if (IsLiving(owner)) return {owner};
  return {};
}

void DskCardAddInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  presentationTimer_.Set(0.0f);
  if (execution.phase != PHASE_TURN_START) return;
  DskDungeon* arena = ArenaOf(execution.controller);
  targets_.clear();
  for (DskCharacterObj* hero : ChooseTargets(arena)) targets_.emplace_back(hero);
  presentationTimer_.Set(kEffectTime);
  AddCards(arena);
}

void DskCardAddInfluence::AddCards(DskDungeon* arena) {
  const std::vector<DskCharacterObj*> heroes = GetTargets();
  if (heroes.empty()) return;
  TriggerOwnerEffects(arena);
  NotifyUsed();
  for (DskCharacterObj* hero : heroes) {
    if (!IsLiving(hero)) continue;
    DskCommonEffectsManager::Spawn(kDrawEffect, arena, hero);
    AddCardsTo(arena, hero);
  }
}

void DskCardAddInfluence::AddCardsTo(DskDungeon* arena, DskCharacterObj* hero) {
  std::vector<Vyr::StrongRef<DskCardInstance>> choices;
  DskInfluenceSupport::GetCardChoices(hero, choices, GetParamString(kCardClass, ""), GetParamString(kCardTag, ""), 0,
                                      false);
  if (choices.empty()) return;
  DskCardAddRequest request;
  request.context.dungeon = arena;
  request.context.character = hero;
  request.receiver = hero;
  request.cards = std::move(choices);
  DskInfluenceHooks::FilterCardAdd(arena ? arena->GetInfluenceController() : nullptr, request);
  const std::vector<DskCardInstance*> remaining = Raw(request.cards);
  if (remaining.empty()) return;
  for (int32_t i = 0, runs = CounterRuns(); i < runs; ++i) DskInfluenceSupport::AddRandomCardToHand(hero, remaining);
}

bool DskCardAddInfluence::ExecuteStep(const DskInfluenceStep& step) {
  if (presentationTimer_.IsDone()) return true;
  return presentationTimer_.CountDown(step.frameTime);
}

void DskCardAddInfluence::EncodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) {
  if (execution.phase != PHASE_TURN_START) return;
  std::vector<uint32_t> ids;
  for (DskCharacterObj* hero : GetTargets()) ids.push_back(hero->id);
  const auto count = static_cast<uint32_t>(ids.size());
  if (stream->WriteU32Array(&count, 1) != 1 ||
      (count > 0 && stream->WriteU32Array(ids.data(), static_cast<int>(count)) != static_cast<int>(count)))
    Vyr::Log(Vyr::LOG_ERROR, "DskCardAddInfluence::EncodeExecution -> cannot write the receiving heroes");
  targets_.clear();
}

void DskCardAddInfluence::DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) {
  if (execution.phase != PHASE_TURN_START) return;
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
    if (stream->ReadU32Array(&id, 1) != 1) break;
    // Only heroes of this board that still live receive cards; any other id is skipped.
    DskCharacterObj* hero = FindHero(arena, id);
    if (IsLiving(hero)) targets_.emplace_back(hero);
  }
  AddCards(arena);
  targets_.clear();
}

// ---- DskModifyRandomPlayerBattleDeckInfluence ----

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
  if (!living.empty())
    chosenHeroId_ = GetParamBool(kRandomPlayer, true) ? PickOne(living)->id : GetLinkedCharacterId();
  if (GetParamInt(kCardCount, 1) > 0) presentationTimer_.Set(DskCardAddInfluence::kEffectTime);
  AddCards(arena);
}

void DskModifyRandomPlayerBattleDeckInfluence::AddCards(DskDungeon* arena) {
  if (chosenHeroId_ == 0) return;
  NotifyUsed();
  DskMultiplayerObj* chosen = arena ? arena->GetObjectById(chosenHeroId_) : nullptr;
  if (chosen) TriggerTargetEffects(arena, {chosen});
  if (chosen) DskCommonEffectsManager::Spawn(kDrawEffect, arena, chosen);
  auto* hero = Vyr::Cast<DskCharacterObj>(chosen);
  if (!IsLiving(hero)) return;
  std::vector<Vyr::StrongRef<DskCardInstance>> choices;
  DskInfluenceSupport::GetCardChoices(hero, choices, GetParamString(kCardClass, "car_001_com"),
                                      GetParamString(kCardTag, ""), 0, false);
  const std::vector<DskCardInstance*> raw = Raw(choices);
  if (raw.empty()) return;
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
  if (stream->WriteU32Array(&chosenHeroId_, 1) != 1)
    Vyr::Log(Vyr::LOG_ERROR, "DskModifyRandomPlayerBattleDeckInfluence::EncodeExecution -> cannot write the hero");
}

void DskModifyRandomPlayerBattleDeckInfluence::DecodeExecution(Vyr::File* stream,
                                                               const DskInfluenceExecution& execution) {
  uint32_t id = 0;
  if (stream->ReadU32Array(&id, 1) != 1) return;
  chosenHeroId_ = id;
  AddCards(ArenaOf(execution.controller));
}
