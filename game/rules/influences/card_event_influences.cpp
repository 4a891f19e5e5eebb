#include "game/rules/influences/card_event_influences.h"

#include <algorithm>
#include <vector>

#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "engine/storage/file.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/text_utils.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/battle_figures.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/content_bounds.h"
#include "game/rules/content/influence_battle_hooks.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/card_influence_support.h"
#include "game/rules/influences/contraption_base.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/presentation/common_effects_manager.h"

using namespace DskInfluenceSupport;

namespace {
constexpr const char* kChargesPerPlay = "Charges per play";
constexpr const char* kBlock = "Block";
constexpr const char* kCardPlayCount = "Card play count";
constexpr const char* kHealValue = "Heal value";
constexpr const char* kDefaultEffect = "Default effect";
constexpr const char* kBlockValue = "Block value";
constexpr const char* kTags = "Tags";
constexpr const char* kAtLeastOneTag = "At least one tag";
constexpr const char* kIncludeDiscard = "Include discard";
constexpr const char* kTrackedCard = "Tracked card id";
constexpr const char* kGivenCardTag = "Given card tag";
constexpr const char* kScrewsMin = "Required Screws Min";
constexpr const char* kScrewsMax = "Required Screws Max";
constexpr const char* kCrystalsMin = "Required Crystals Min";
constexpr const char* kCrystalsMax = "Required Crystals Max";
constexpr const char* kRemovedScrews = "Removed Screws";
constexpr const char* kRemovedCrystals = "Removed Crystals";
constexpr const char* kRemovedExtraScrews = "Removed Extra Screws";
constexpr const char* kRemovedExtraCrystals = "Removed Extra Crystals";
constexpr const char* kAddedScrews = "Added Screws";
constexpr const char* kAddedCrystals = "Added Crystals";
constexpr const char* kAddedExtraScrews = "Added Extra Screws";
constexpr const char* kAddedExtraCrystals = "Added Extra Crystals";
constexpr const char* kOnTurnBegin = "On Turn Begin";
constexpr const char* kOnTurnEnd = "On Turn End";
constexpr int32_t kNoMaximum = 32767;

ParamObjectInt* IntParam(const char* name, int32_t value) {
  auto* param = new ParamObjectInt(name);
  param->value = value;
  return param;
}

ParamObjectBool* BoolParam(const char* name, bool value) {
  auto* param = new ParamObjectBool(name);
  param->value = value;
  return param;
}

ParamObjectString* StringParam(const char* name, const char* value) {
  auto* param = new ParamObjectString(name);
  param->value = value;
  return param;
}

// The hero figure of the piles that sent a card move, when it is the linked hero and decided here.
DskCharacterObj* LocalLinkedHeroOf(DskEventCardMoved* moved, uint32_t linkedCharacterId) {
  auto* piles = Vyr::Cast<DskCharacterDungeonComponent>(moved->sender);
  DskCharacterObj* hero = piles ? piles->GetCharacterObj() : nullptr;
  return hero && hero->authoritative && hero->id == linkedCharacterId ? hero : nullptr;
}

bool IsExhaust(DskEventCardMoved* moved) { return moved->from != PILE_EXHAUST && moved->to == PILE_EXHAUST; }

// A peer's reaction total moves the local one only forward; each new reaction is replayed, at most
// one record's share.
template <class Replay>
void ReplayReactions(int32_t& seen, int32_t total, const char* who, DskInfluenceInstanceBase* influence,
                     Replay replay) {
  DskDungeon* arena = ReplayArena();
  if (total <= seen || !arena) return;
  for (int64_t i = ReplaySteps(seen, total, who, "reactions"); i > 0; --i) replay(arena);
  influence->TriggerOwnerEffects(arena);
  influence->NotifyUsed();
  seen = total;
}

// The counter of a resource as the battle counts it for the hero.
int32_t ResourceCount(DskDungeon* arena, DskCharacterObj* hero, const char* name) {
  DskInfluenceController* influences = arena ? arena->GetInfluenceController() : nullptr;
  return influences && hero
             ? influences->CountInfluence(name, hero->id, DskInfluenceController::COUNT_SUM_COUNTERS)
             : 0;
}
}  // namespace

VYR_CLASS(DskOnPlayCardInfluence, DskInfluenceInstanceBase)
VYR_CLASS(DskOnExhaustCardInfluence, DskInfluenceInstanceBase)
VYR_CLASS(DskOccultRitualInfluence, DskOnPlayCardInfluence)
VYR_CLASS(DskTrowelInfluence, DskOnExhaustCardInfluence)
VYR_CLASS(DskFlambeauInfluence, DskInfluenceInstanceBase)
VYR_CLASS(DskBlockOnTaggedCardInfluence, DskInfluenceInstanceBase)
VYR_CLASS(DskHotPotatoInfluence, DskInfluenceInstanceBase)
VYR_CLASS(DskModifyTinkererResourcesEveryTurnInfluence, DskInfluenceInstanceBase, ICardActivable)

// ---- DskOccultRitualInfluence ----

void DskOccultRitualInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kChargesPerPlay));
}

int DskOccultRitualInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind == &DskEventPlayCard::kKind) {
    DskCharacterObj* hero = static_cast<DskEventPlayCard*>(event)->context.character;
    if (hero && hero->authoritative && hero->id == GetLinkedCharacterId()) {
      DskDungeon* arena = DskDungeon::GetCurrentArena();
      OnPlayCard(arena);
      TriggerOwnerEffects(arena);
      NotifyUsed();
      ++reactionsSeen_;
      SetDirty(true);
    }
  }
  return DskInfluenceInstanceBase::ProcessEvent(event);
}

void DskOccultRitualInfluence::OnPlayCard(DskDungeon* arena) {
  DskCharacterObj* hero = FindHero(arena, GetLinkedCharacterId());
  if (hero && hero->authoritative) SetCounter(GetCounter() + GetParamInt(kChargesPerPlay, 1));
}

bool DskOccultRitualInfluence::EncodeState(Vyr::File* stream) {
  return DskInfluenceInstanceBase::EncodeState(stream) && WriteI32(stream, reactionsSeen_);
}

bool DskOccultRitualInfluence::DecodeState(Vyr::File* stream) {
  int32_t total = 0;
  if (!DskInfluenceInstanceBase::DecodeState(stream) || !ReadI32(stream, total)) return false;
  ReplayReactions(reactionsSeen_, total, "DskOccultRitualInfluence", this,
                  [this](DskDungeon* arena) { OnPlayCard(arena); });
  return true;
}

// ---- DskTrowelInfluence ----

void DskTrowelInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kBlock));
}

int DskTrowelInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind == &DskEventCardMoved::kKind) {
    auto* moved = static_cast<DskEventCardMoved*>(event);
    if (IsExhaust(moved) && LocalLinkedHeroOf(moved, GetLinkedCharacterId())) {
      DskDungeon* arena = DskDungeon::GetCurrentArena();
      OnExhaustCard(arena);
      TriggerOwnerEffects(arena);
      NotifyUsed();
      ++reactionsSeen_;
      SetDirty(true);
    }
  }
  return DskInfluenceInstanceBase::ProcessEvent(event);
}

void DskTrowelInfluence::OnExhaustCard(DskDungeon* arena) {
  DskCharacterObj* hero = FindHero(arena, GetLinkedCharacterId());
  if (hero && hero->authoritative)
    DskInfluenceSupport::PushCharacterBlock(PilesOf(hero), ParamTimesCounter(kBlock, 1));
}

bool DskTrowelInfluence::EncodeState(Vyr::File* stream) {
  return DskInfluenceInstanceBase::EncodeState(stream) && WriteI32(stream, reactionsSeen_);
}

bool DskTrowelInfluence::DecodeState(Vyr::File* stream) {
  int32_t total = 0;
  if (!DskInfluenceInstanceBase::DecodeState(stream) || !ReadI32(stream, total)) return false;
  ReplayReactions(reactionsSeen_, total, "DskTrowelInfluence", this,
                  [this](DskDungeon* arena) { OnExhaustCard(arena); });
  return true;
}

// ---- DskFlambeauInfluence ----

void DskFlambeauInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kCardPlayCount));
  DeclareParam(influenceClass, new ParamObjectInt(kHealValue));
  DeclareParam(influenceClass, new ParamObjectBool(kDefaultEffect));
}

void DskFlambeauInfluence::Init(DskInfluenceClass* influenceClass, uint32_t linkedCharacterId) {
  DskInfluenceInstanceBase::Init(influenceClass, linkedCharacterId);
  SetCounter(GetParamInt(kCardPlayCount, 1));
}

int DskFlambeauInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind == &DskEventCardMoved::kKind) {
    auto* moved = static_cast<DskEventCardMoved*>(event);
    DskCharacterObj* hero = IsExhaust(moved) ? LocalLinkedHeroOf(moved, GetLinkedCharacterId()) : nullptr;
    if (hero) {
      TriggerOwnerEffects(DskDungeon::GetCurrentArena());
      NotifyUsed();
      SetCounter(GetCounter() - 1);
      if (GetCounter() <= 0) {
        const int32_t heal = GetParamInt(kHealValue, 1);
        if (heal > 0) QueueHP(hero, heal, GetParamBool(kDefaultEffect, true));
        SetCounter(GetParamInt(kCardPlayCount, 1));
      }
    }
  }
  return DskInfluenceInstanceBase::ProcessEvent(event);
}

// ---- DskBlockOnTaggedCardInfluence ----

void DskBlockOnTaggedCardInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kBlockValue));
  DeclareParam(influenceClass, new ParamObjectString(kTags));
  DeclareParam(influenceClass, new ParamObjectBool(kAtLeastOneTag));
  DeclareParam(influenceClass, new ParamObjectBool(kIncludeDiscard));
}

void DskBlockOnTaggedCardInfluence::SetCounter(int32_t value) {
  if (value != GetCounter()) NotifyUsed();
  DskInfluenceInstanceBase::SetCounter(value);
}

bool DskBlockOnTaggedCardInfluence::MatchesTags(const DskCardClass* card) const {
  if (!card) return false;
  const std::vector<std::string> tags = Vyr::SplitWords(GetParamString(kTags, ""), " ,\t\n\r");
  if (tags.empty()) return true;
  const bool any = GetParamBool(kAtLeastOneTag, false);
  for (const std::string& tag : tags) {
    const bool has = card->HasTag(tag.c_str());
    if (any && has) return true;
    if (!any && !has) return false;
  }
  return !any;
}

int32_t DskBlockOnTaggedCardInfluence::GetBlockAmount() const {
  DskInfluenceClass* cls = GetInfluenceClass();
  ParamObjectInt* value = cls ? cls->FindParam<ParamObjectInt>(kBlockValue) : nullptr;
  if (!value) {
    return Vyr::Fail("DskBlockOnTaggedCardInfluence::GetBlockAmount -> missing param 'block'");
  }
  auto* self = const_cast<DskBlockOnTaggedCardInfluence*>(this);
  return DskContentBounds::Amount(int64_t(self->GetCounter()) * value->value, GetInfluenceClassName(), "block");
}

void DskBlockOnTaggedCardInfluence::GiveBlock(DskCharacterObj* hero) {
  DskInfluenceSupport::PushCharacterBlock(PilesOf(hero), GetBlockAmount());
}

int DskBlockOnTaggedCardInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind == &DskEventCardPlayed::kKind) {
    const DskCardContext& context = static_cast<DskEventCardPlayed*>(event)->context;
    DskCharacterObj* hero = context.character;
    if (hero && hero->id == GetLinkedCharacterId() && MatchesTags(context.cardClass) && hero->authoritative)
      GiveBlock(hero);
  } else if (event->kind == &DskEventCardMoved::kKind && GetParamBool(kIncludeDiscard, false)) {
    auto* moved = static_cast<DskEventCardMoved*>(event);
    if (moved->to == PILE_DISCARD && (moved->from == PILE_HAND || moved->from == PILE_DRAW) && moved->card &&
        MatchesTags(moved->card->GetCardClass()))
      if (DskCharacterObj* hero = LocalLinkedHeroOf(moved, GetLinkedCharacterId())) GiveBlock(hero);
  }
  return DskInfluenceInstanceBase::ProcessEvent(event);
}

void DskBlockOnTaggedCardInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  lastPhase_ = execution.phase;
}

// ---- DskHotPotatoInfluence ----

void DskHotPotatoInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, StringParam(kTrackedCard, "car_072_rog"));
  DeclareParam(influenceClass, StringParam(kGivenCardTag, "bomb"));
}

void DskHotPotatoInfluence::SetCounter(int32_t value) {
  if (value != GetCounter()) NotifyUsed();
  DskInfluenceInstanceBase::SetCounter(value);
}

int DskHotPotatoInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind == &DskEventCardPlayed::kKind) {
    const DskCardContext& context = static_cast<DskEventCardPlayed*>(event)->context;
    if (context.character && context.character->id == GetLinkedCharacterId() && context.cardClass &&
        context.cardClass->GetName() == GetParamString(kTrackedCard, "car_072_rog"))
      ExecuteLogic(context.dungeon);
  }
  return DskInfluenceInstanceBase::ProcessEvent(event);
}

void DskHotPotatoInfluence::ExecuteLogic(DskDungeon* arena) {
  DskCharacterObj* hero = FindHero(arena, GetLinkedCharacterId());
  if (!hero) {
    return Vyr::Fail<void>("DskHotPotatoInfluence::ExecuteLogic -> no local character");
  }
  if (hero->IsDead()) return;
  const int32_t n = GetCounter();
  for (DskCharacterObj* other : arena->GetCharacters())
    if (other->authoritative && !other->IsDead())
      DskInfluenceSupport::PushCharacterMana(n, PilesOf(other), true);
  DskCommonEffectsManager::Spawn("draw", arena, hero);
  if (!hero->authoritative) return;
  std::vector<Vyr::StrongRef<DskCardInstance>> choices;
  DskInfluenceSupport::GetCardChoices(hero, choices, "", GetParamString(kGivenCardTag, "bomb"), 0, false);
  if (choices.empty()) {
    return Vyr::Fail<void>("DskHotPotatoInfluence::ExecuteLogic -> no cards to add");
  }
  auto* runState = Vyr::Cast<IDskInfluenceCharacter>(hero->GetCharacterInstance());
  DskCharacterDungeonComponent* piles = PilesOf(hero);
  if (!runState || !piles) return;
  Vyr::RandomEngine& engine = Vyr::SharedRandomEngine();
  for (int32_t i = 0; i < n; ++i) {
    DskCardClass* cls = choices[engine.Next() % choices.size()]->GetCardClass();
    Vyr::StrongRef<DskCardInstance> card(new DskCardInstance(cls->GetName()));
    card->Init(cls, runState->GenerateCardInstanceId(), false);
    piles->AddCard(card.Get(), PILE_DRAW, INSERT_RANDOM, engine);
  }
}

// ---- DskModifyTinkererResourcesEveryTurnInfluence ----

void DskModifyTinkererResourcesEveryTurnInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kScrewsMin));
  DeclareParam(influenceClass, IntParam(kScrewsMax, kNoMaximum));
  DeclareParam(influenceClass, new ParamObjectInt(kCrystalsMin));
  DeclareParam(influenceClass, IntParam(kCrystalsMax, kNoMaximum));
  for (const char* name : {kRemovedScrews, kRemovedCrystals, kRemovedExtraScrews, kRemovedExtraCrystals, kAddedScrews,
                           kAddedCrystals, kAddedExtraScrews, kAddedExtraCrystals})
    DeclareParam(influenceClass, new ParamObjectInt(name));
  DeclareParam(influenceClass, BoolParam(kOnTurnBegin, true));
  DeclareParam(influenceClass, new ParamObjectBool(kOnTurnEnd));
}

void DskModifyTinkererResourcesEveryTurnInfluence::SetCounter(int32_t value) {
  if (value != GetCounter()) NotifyUsed();
  DskInfluenceInstanceBase::SetCounter(value);
}

bool DskModifyTinkererResourcesEveryTurnInfluence::ShouldBeRemoved(DskDungeon* arena) {
  return GetCounter() <= 0 || DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

int32_t DskModifyTinkererResourcesEveryTurnInfluence::CountApplications(DskDungeon* arena, DskCharacterObj* hero,
                                                                         const char* resource, int32_t min,
                                                                         int32_t max, int32_t removed) {
  // With nothing removed the loop only ends at the counter.
  const int32_t counter = CounterRuns();
  if (counter < 1) return 0;
  int64_t amount = ResourceCount(arena, hero, resource);
  int32_t applications = 0;
  while (min <= amount && amount <= max) {
    amount -= removed;
    if (++applications >= counter) break;
  }
  return applications;
}

void DskModifyTinkererResourcesEveryTurnInfluence::Convert(DskDungeon* arena, DskCharacterObj* hero) {
  const int32_t n = std::min(
      CountApplications(arena, hero, DskContraptionInfluence::kCrystals, GetParamInt(kCrystalsMin, 0),
                        GetParamInt(kCrystalsMax, kNoMaximum), GetParamInt(kRemovedCrystals, 0)),
      CountApplications(arena, hero, DskContraptionInfluence::kScrews, GetParamInt(kScrewsMin, 0),
                        GetParamInt(kScrewsMax, kNoMaximum), GetParamInt(kRemovedScrews, 0)));
  if (n > 0) {
    NotifyUsed();
    TriggerOwnerEffects(arena);
    DskInfluenceController* influences = arena ? arena->GetInfluenceController() : nullptr;
    if (hero && hero->authoritative && influences) {
      presentationTimer_.Set(kPresentationTime);
      const int32_t extra = noManaLeft_ ? 1 : 0;
      struct Trade {
        const char* resource;
        const char *removed, *removedExtra, *added, *addedExtra;
      };
      const Trade trades[] = {
          {DskContraptionInfluence::kScrews, kRemovedScrews, kRemovedExtraScrews, kAddedScrews, kAddedExtraScrews},
          {DskContraptionInfluence::kCrystals, kRemovedCrystals, kRemovedExtraCrystals, kAddedCrystals,
           kAddedExtraCrystals}};
      for (const Trade& trade : trades) {
        DskInfluenceInstanceBase* held = influences->FindCharacterInfluence(trade.resource, hero->id);
        if (!held) continue;
        const int32_t taken = DskContentBounds::Amount(
            (int64_t(GetParamInt(trade.removed, 0)) + extra * int64_t(GetParamInt(trade.removedExtra, 0))) * n,
            GetInfluenceClassName(), trade.removed);
        held->SetCounter(std::max(0, held->GetCounter() - taken));
      }
      DskCardContext context;
      context.dungeon = arena;
      context.character = hero;
      for (const Trade& trade : trades) {
        const int32_t gained = DskContentBounds::Amount(
            (int64_t(GetParamInt(trade.added, 0)) + extra * int64_t(GetParamInt(trade.addedExtra, 0))) * n,
            GetInfluenceClassName(), trade.added);
        if (gained > 0) DskInfluenceSupport::AddInfluence(trade.resource, hero, context, gained);
      }
    }
  }
  noManaLeft_ = false;
}

void DskModifyTinkererResourcesEveryTurnInfluence::RunTurnStep(const DskInfluenceExecution& execution) {
  DskDungeon* arena = ArenaOf(execution.controller);
  if (execution.phase == PHASE_MONSTERS_TURN_END) {
    DskCharacterObj* figure = FindHero(arena, execution.linkedCharacterId);
    DskCharacterDungeonComponent* piles = PilesOf(figure);
    noManaLeft_ = piles && piles->mana == 0;
  }
  DskCharacterObj* hero = FindHero(arena, GetLinkedCharacterId());
  if (!hero) return;
  if ((execution.phase == PHASE_TURN_START && GetParamBool(kOnTurnBegin, false)) ||
      (execution.phase == PHASE_MONSTERS_TURN_END && GetParamBool(kOnTurnEnd, false)))
    Convert(arena, hero);
}

void DskModifyTinkererResourcesEveryTurnInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  presentationTimer_.Set(0.0f);
  RunTurnStep(execution);
}

void DskModifyTinkererResourcesEveryTurnInfluence::DecodeExecution(Vyr::File*, const DskInfluenceExecution& execution) {
  RunTurnStep(execution);
}

void DskModifyTinkererResourcesEveryTurnInfluence::Activate(DskCardContext context) {
  DskDungeon* arena = context.dungeon ? context.dungeon : DskDungeon::GetCurrentArena();
  DskCharacterObj* hero = context.character ? context.character : FindHero(arena, GetLinkedCharacterId());
  Convert(arena, hero);
}
