#include "game/rules/influences/resource_influences.h"

#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "engine/storage/file.h"
#include "engine/storage/vector_file.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/battle_figures.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/content_bounds.h"
#include "game/rules/content/influence_battle_hooks.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/content/content_record.h"
#include "game/rules/influences/card_add_request.h"
#include "game/rules/influences/card_influence_support.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/influences/running_battle.h"

using namespace DskInfluenceSupport;

namespace {
constexpr const char* kInfluenceName = "Influence name";
constexpr const char* kCounterMin = "Counter min";
constexpr const char* kCounterMax = "Counter max";
constexpr const char* kExtraCardsPerMana = "ExtraCardsPerMana";
constexpr const char* kGiveBonusToOthers = "GiveBonusToOthers";
constexpr const char* kGiveBonusToOwner = "GiveBonusToOwner";
constexpr const char* kTargetCount = "Influence target count";
constexpr const char* kManaGain = "Mana gain";
constexpr const char* kDrawCount = "Draw count";
constexpr const char* kManaBonus = "ManaBonus";
constexpr const char* kCardId = "Card id";
constexpr const char* kGainedInfluence = "Gained Influence";
constexpr const char* kScrewsToAdd = "Screws to add";
constexpr const char* kCrystalsToAdd = "Crystals to add";
constexpr const char* kScrewName = "Screw Name";
constexpr const char* kScrewCount = "Screw Count";
constexpr const char* kCoresName = "Cores Name";
constexpr const char* kCoresCount = "Cores Count";
constexpr const char* kCostMultiplier = "Cost multiplier";
constexpr const char* kExtraCards = "ExtraCards";
constexpr const char* kCardToReplace = "Card to replace";
constexpr const char* kReplacement = "Card to be replaced with";
constexpr const char* kIncludeOthers = "IncludeOthers";
constexpr const char* kIncludeOwner = "IncludeOwner";

// Whether the owner/others flags let a bonus of the influence reach that hero.
bool BonusReaches(const DskInfluenceInstanceBase* influence, const DskCharacterObj* hero) {
  const bool owner = hero->id == influence->GetLinkedCharacterId();
  return owner ? influence->GetParamBool(kGiveBonusToOwner, false) : influence->GetParamBool(kGiveBonusToOthers, false);
}

// Adds `amount` of the named influence to the hero, when positive.
void GiveResource(DskDungeon* arena, DskCharacterObj* hero, const std::string& name, int32_t amount) {
  if (amount <= 0 || !hero) return;
  DskCardContext context;
  context.dungeon = arena;
  context.character = hero;
  DskInfluenceSupport::AddInfluence(name, hero, context, amount);
}
}  // namespace

VYR_CLASS(DskModifyCardDrawContraption, DskContraptionInfluence)
VYR_CLASS(DskAddRandomInfluenceEachTurnInfluence, DskInfluenceInstanceBase)
VYR_CLASS(DskAddManaWhenDeckIsShuffledInfluence, DskInfluenceInstanceBase)
VYR_CLASS(DskBrainJuiceInfluence, DskInfluenceInstanceBase)
VYR_IMPLEMENT_CLASS(DskActOnInfluenceCountInfluence, "DskActOnInfluenceCountInfluence", nullptr, nullptr, nullptr,
                    nullptr,
                    VYR_BASE(DskActOnInfluenceCountInfluence, DskInfluenceInstanceBase))
VYR_CLASS(DskGainManaOnInfluenceCountInfluence, DskActOnInfluenceCountInfluence, IModifyManaInfluence)
VYR_CLASS(DskGainManaAndDrawCardOnInfluenceCountInfluence, DskGainManaOnInfluenceCountInfluence,
          IModifyBeginTurnDrawInfluence)
VYR_CLASS(DskOnManaLeftInfluence, DskInfluenceInstanceBase)
VYR_CLASS(DskHealOnManaLeftInfluence, DskOnManaLeftInfluence)
VYR_CLASS(DskFruitsOfLabourInfluence, DskInfluenceInstanceBase, IModifyManaInfluence)
VYR_CLASS(DskClippingsInfluence, DskInfluenceInstanceBase)
VYR_CLASS(DskConverterInfluence, DskInfluenceInstanceBase, IOnDiscardHand, ICardActivable)
VYR_CLASS(DskJackInfluence, DskInfluenceInstanceBase)
VYR_CLASS(DskExponentiationInfluence, DskInfluenceInstanceBase, IModifyBeginTurnDrawInfluence, ICardActivable)
VYR_CLASS(DskFrozenInfluence, DskInfluenceInstanceBase)
VYR_CLASS(DskFrozenRevertInvisibleInfluence, DskInfluenceInstanceBase)
VYR_CLASS(DskAddAndReplaceAddedCardInfluence, DskCardAddInfluence, IFilterCardAddInfluence)
VYR_CLASS(DskDummyGlobalInfluence, DskInfluenceInstanceBase)

// ---- DskModifyCardDrawContraption ----

void DskModifyCardDrawContraption::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareContraptionParams(influenceClass);
}

bool DskModifyCardDrawContraption::ShouldBeRemoved(DskDungeon* arena) {
  return GetCounter() == 0 || DskContraptionInfluence::ShouldBeRemoved(arena);
}

void DskModifyCardDrawContraption::BeginExecute(const DskInfluenceExecution& execution) {
  presentationTimer_.Set(0.0f);
  DskDungeon* arena = ArenaOf(execution.controller);
  if (execution.phase != PHASE_TURN_START || GetCounter() <= 0 || !FindHero(arena, GetLinkedCharacterId())) return;
  int32_t paid = 0;
  for (int32_t attempts = GetCounter(); attempts > 0; --attempts) {
    if (!TryActivate(arena)) break;
    ++paid;
  }
  if (paid == 0) return;
  DskEventDrawCards draw(this, GetLinkedCharacterId(), paid);
  SendEventToParents(&draw);
  TriggerOwnerEffects(arena);
  NotifyUsed();
  presentationTimer_.Set(kPresentationTime);
}

// ---- DskAddRandomInfluenceEachTurnInfluence ----

void DskAddRandomInfluenceEachTurnInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectString(kInfluenceName));
  DeclareParam(influenceClass, new ParamObjectInt(kCounterMin));
  DeclareParam(influenceClass, new ParamObjectInt(kCounterMax));
}

std::optional<uint32_t> DskAddRandomInfluenceEachTurnInfluence::SeedOf(DskCharacterObj* hero) {
  auto* runState = hero ? Vyr::Cast<IDskInfluenceCharacter>(hero->GetCharacterInstance()) : nullptr;
  if (!runState) return std::nullopt;
  return runState->GetFloorSeed();
}

int32_t DskAddRandomInfluenceEachTurnInfluence::DrawCounter() {
  const int64_t low = GetParamInt(kCounterMin, 1);
  // Data with the maximum below the minimum gets the minimum, not a draw over a negative span.
  const int64_t high = std::max<int64_t>(low, GetParamInt(kCounterMax, 3));
  const uint64_t span = static_cast<uint64_t>(high - low) + 1;
  return static_cast<int32_t>(low + static_cast<int64_t>(engine_.Next() % span));
}

void DskAddRandomInfluenceEachTurnInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  presentationTimer_.Set(0.0f);
  DskDungeon* arena = ArenaOf(execution.controller);
  DskCharacterObj* hero = FindHero(arena, GetLinkedCharacterId());
  if (execution.phase != PHASE_TURN_START || !hero) return;
  if (!seeded_) {
    if (std::optional<uint32_t> seed = SeedOf(hero)) engine_.seed(*seed);
    seeded_ = true;
  }
  const std::string name = GetParamString(kInfluenceName, "screws");
  DskInfluenceManager* manager = DskInfluenceManager::Instance();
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
  if (execution.phase != PHASE_TURN_START) return;
  TriggerOwnerEffects(ArenaOf(execution.controller));
  NotifyUsed();
}

// ---- DskAddManaWhenDeckIsShuffledInfluence ----

bool DskAddManaWhenDeckIsShuffledInfluence::ShouldBeRemoved(DskDungeon* arena) {
  return GetCounter() == 0 || DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

int DskAddManaWhenDeckIsShuffledInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind == &DskEventDeckShuffled::kKind) {
    auto* shuffled = static_cast<DskEventDeckShuffled*>(event);
    auto* piles = Vyr::Cast<DskCharacterDungeonComponent>(shuffled->sender);
    DskCharacterObj* hero = piles ? piles->GetCharacterObj() : nullptr;
    if (!piles) {
      Vyr::Log(Vyr::LOG_ERROR,
               "DskAddManaWhenDeckIsShuffledInfluence::ProcessEvent: Event object is not a DskCharacterDungeonComponent");
    } else if (!hero) {
      Vyr::Log(Vyr::LOG_ERROR, "DskAddManaWhenDeckIsShuffledInfluence::OnDeckShuffled: Character is null");
    } else if (hero->id == GetLinkedCharacterId() && shuffled->param > 0) {
      NotifyUsed();
      TriggerOwnerEffects(DskDungeon::GetCurrentArena());
      if (hero->authoritative) {
        QueueMana(hero, GetCounter(), true);
        SetCounter(0);
      }
    }
  }
  return DskInfluenceInstanceBase::ProcessEvent(event);
}

// ---- DskBrainJuiceInfluence ----

void DskBrainJuiceInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kExtraCardsPerMana));
  DeclareParam(influenceClass, new ParamObjectBool(kGiveBonusToOthers));
  DeclareParam(influenceClass, new ParamObjectBool(kGiveBonusToOwner));
}

bool DskBrainJuiceInfluence::ShouldBeRemoved(DskDungeon* arena) {
  return GetCounter() <= 0 || DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

int DskBrainJuiceInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind == &DskEventCharacterParamChanged::kKind) {
    auto* changed = static_cast<DskEventCharacterParamChanged*>(event);
    auto* piles = Vyr::Cast<DskCharacterDungeonComponent>(changed->sender);
    DskCharacterObj* hero = piles ? piles->GetCharacterObj() : nullptr;
    if (changed->index == DskCharacterDungeonComponent::PARAM_MANA && changed->difference < 0 && hero &&
        hero->id == GetLinkedCharacterId())
      collected_ -= changed->difference;
  }
  return DskInfluenceInstanceBase::ProcessEvent(event);
}

void DskBrainJuiceInfluence::Grant(DskDungeon* arena, int32_t mana) {
  const int32_t cards =
      DskContentBounds::Amount(int64_t(ParamTimesCounter(kExtraCardsPerMana, 0)) * mana, GetInfluenceClassName(), "cards");
  if (!arena || cards <= 0) return;
  for (DskCharacterObj* hero : arena->GetCharacters()) {
    if (!hero->authoritative || !BonusReaches(this, hero)) continue;
    DskEventDrawCards draw(this, hero->id, cards);
    SendEventToParents(&draw);
  }
}

void DskBrainJuiceInfluence::Tick(IDskRunningBattle* controller) {
  DskInfluenceInstanceBase::Tick(controller);
  if (collected_ <= 0 || !IsExecutedLocally() || !DskInfluenceSupport::IsImmediateDraw(controller)) return;
  Grant(ArenaOf(controller), collected_);
  NotifyUsed();
  collected_ = 0;
}

void DskBrainJuiceInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  presentationTimer_.Set(0.0f);
  granted_ = 0;
  if (execution.phase != PHASE_TURN_START || collected_ <= 0) return;
  DskDungeon* arena = ArenaOf(execution.controller);
  granted_ = collected_;
  collected_ = 0;
  Grant(arena, granted_);
  TriggerOwnerEffects(arena);
  NotifyUsed();
  presentationTimer_.Set(kPresentationTime);
}

void DskBrainJuiceInfluence::EncodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) {
  if (execution.phase == PHASE_TURN_START) WriteI32(stream, granted_);
}

void DskBrainJuiceInfluence::DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) {
  int32_t mana = 0;
  if (execution.phase != PHASE_TURN_START || !ReadAmount(stream, mana) || mana <= 0) return;
  DskDungeon* arena = ArenaOf(execution.controller);
  Grant(arena, mana);
  TriggerOwnerEffects(arena);
  NotifyUsed();
}

// ---- DskActOnInfluenceCountInfluence and its members ----

int32_t DskActOnInfluenceCountInfluence::CountSteps(DskDungeon* arena) {
  const int32_t target = GetParamInt(kTargetCount, 0);
  DskInfluenceController* influences = arena ? arena->GetInfluenceController() : nullptr;
  // A target count of 0 or below gives nothing rather than a division by it.
  if (target <= 0 || !influences) return 0;
  return influences->CountInfluence(GetParamString(kInfluenceName, ""), GetLinkedCharacterId(),
                                    DskInfluenceController::COUNT_SUM_COUNTERS) /
         target;
}

std::optional<bool> DskActOnInfluenceCountInfluence::GetActiveOverride() {
  return CountSteps(DskDungeon::GetCurrentArena()) > 0;
}

void DskGainManaOnInfluenceCountInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectString(kInfluenceName));
  DeclareParam(influenceClass, new ParamObjectInt(kTargetCount));
  DeclareParam(influenceClass, new ParamObjectInt(kManaGain));
}

int32_t DskGainManaOnInfluenceCountInfluence::ModifyTurnMana(DskDungeon* arena, DskCharacterObj* hero, int32_t mana) {
  if (!hero || hero->id != GetLinkedCharacterId()) return mana;
  const int32_t steps = CountSteps(arena ? arena : DskDungeon::GetCurrentArena());
  if (steps <= 0) return mana;
  NotifyUsed();
  TriggerOwnerEffects(arena);
  return mana + steps * GetParamInt(kManaGain, 1);
}

void DskGainManaAndDrawCardOnInfluenceCountInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DskGainManaOnInfluenceCountInfluence::DeclareParams(influenceClass);
  DeclareParam(influenceClass, new ParamObjectInt(kDrawCount));
}

int32_t DskGainManaAndDrawCardOnInfluenceCountInfluence::ModifyTurnDraw(DskCharacterObj* hero, int32_t count) {
  if (!hero || hero->id != GetLinkedCharacterId()) return count;
  const int32_t steps = CountSteps(DskDungeon::GetCurrentArena());
  return steps > 0 ? count + steps * GetParamInt(kDrawCount, 2) : count;
}

// ---- DskOnManaLeftInfluence ----

void DskOnManaLeftInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  presentationTimer_.Set(0.0f);
  if (execution.phase != PHASE_HEROES_TURN_END) return;
  DskDungeon* arena = ArenaOf(execution.controller);
  DskCharacterObj* hero = FindHero(arena, GetLinkedCharacterId());
  DskCharacterDungeonComponent* piles = PilesOf(hero);
  if (!piles || piles->mana < 1) return;
  OnManaLeft(arena, hero, piles->mana);
  presentationTimer_.Set(kPresentationTime);
}

void DskHealOnManaLeftInfluence::OnManaLeft(DskDungeon* arena, DskCharacterObj* hero, int32_t mana) {
  if (hero->authoritative)
    QueueHP(hero, DskContentBounds::Amount(int64_t(mana) * GetCounter(), GetInfluenceClassName(), "heal"), true);
  NotifyUsed();
  TriggerOwnerEffects(arena);
}

// ---- DskFruitsOfLabourInfluence ----

void DskFruitsOfLabourInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kManaBonus));
  DeclareParam(influenceClass, new ParamObjectBool(kGiveBonusToOthers));
  DeclareParam(influenceClass, new ParamObjectBool(kGiveBonusToOwner));
}

bool DskFruitsOfLabourInfluence::ShouldBeRemoved(DskDungeon* arena) {
  return GetCounter() <= 0 || DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

int32_t DskFruitsOfLabourInfluence::ModifyTurnMana(DskDungeon*, DskCharacterObj* hero, int32_t mana) {
  return hero && bonus_ != 0 && BonusReaches(this, hero) ? mana + bonus_ : mana;
}

void DskFruitsOfLabourInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  presentationTimer_.Set(0.0f);
  DskDungeon* arena = ArenaOf(execution.controller);
  if (execution.phase == PHASE_HEROES_TURN_END) {
    DskCharacterDungeonComponent* piles = PilesOf(FindHero(arena, GetLinkedCharacterId()));
    bonus_ = piles && piles->mana == 0 ? ParamTimesCounter(kManaBonus, 0) : 0;
  } else if (execution.phase == PHASE_TURN_START && bonus_ != 0) {
    TriggerOwnerEffects(arena);
    NotifyUsed();
    presentationTimer_.Set(kPresentationTime);
  }
}

void DskFruitsOfLabourInfluence::EncodeExecution(Vyr::File* stream, const DskInfluenceExecution&) {
  WriteI32(stream, bonus_);
}

void DskFruitsOfLabourInfluence::DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) {
  if (!ReadAmount(stream, bonus_)) return;
  if (execution.phase == PHASE_TURN_START && bonus_ != 0) {
    NotifyUsed();
    TriggerOwnerEffects(ArenaOf(execution.controller));
  }
}

// ---- DskClippingsInfluence ----

void DskClippingsInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectString(kCardId));
  DeclareParam(influenceClass, new ParamObjectString(kGainedInfluence));
}

bool DskClippingsInfluence::ShouldBeRemoved(DskDungeon* arena) {
  return GetCounter() == 0 || DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

void DskClippingsInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  DskDungeon* arena = ArenaOf(execution.controller);
  DskCharacterObj* hero = FindHero(arena, GetLinkedCharacterId());
  DskCharacterDungeonComponent* piles = PilesOf(hero);
  if (execution.phase != PHASE_TURN_START || !piles) return;
  const std::string cardId = GetParamString(kCardId, "card_097_tkr");
  int32_t cards = 0;
  for (uint8_t pile = PILE_HAND; pile < PILE_VOID; ++pile)
    for (DskCardInstance* card : piles->Pile(pile))
      if (DskCardClass* cls = card->GetCardClass(); cls && cls->GetName() == cardId) ++cards;
  if (cards == 0) return;
  const std::string gained = GetParamString(kGainedInfluence, "screws");
  DskInfluenceManager* manager = DskInfluenceManager::Instance();
  if (!manager || !manager->FindByName(gained.c_str())) {
    Vyr::Log(Vyr::LOG_WARNING, "DskClippingsInfluence::BeginExecute -> Influence %s not found", gained.c_str());
    return;
  }
  if (hero->authoritative)
    GiveResource(arena, hero, gained,
                 DskContentBounds::Amount(int64_t(cards) * GetCounter(), GetInfluenceClassName(), "resource"));
  NotifyUsed();
  TriggerOwnerEffects(arena);
}

// ---- DskConverterInfluence ----

void DskConverterInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kScrewsToAdd));
  DeclareParam(influenceClass, new ParamObjectInt(kCrystalsToAdd));
}

void DskConverterInfluence::Convert(DskDungeon* arena, DskCharacterObj* hero, int32_t units) {
  if (!hero || hero->id != GetLinkedCharacterId() || !hero->authoritative) return;
  const int32_t amount = DskContentBounds::Amount(int64_t(units) * GetCounter(), GetInfluenceClassName(), "units");
  const int32_t screws = DskContentBounds::Amount(int64_t(amount) * GetParamInt(kScrewsToAdd, 0), GetInfluenceClassName(),
                                                  kScrewsToAdd);
  const int32_t crystals = DskContentBounds::Amount(int64_t(amount) * GetParamInt(kCrystalsToAdd, 0),
                                                    GetInfluenceClassName(), kCrystalsToAdd);
  if (screws <= 0 && crystals <= 0) return;
  GiveResource(arena, hero, DskContraptionInfluence::kScrews, screws);
  GiveResource(arena, hero, DskContraptionInfluence::kCrystals, crystals);
  NotifyUsed();
  TriggerOwnerEffects(arena);
}

void DskConverterInfluence::OnDiscardHand(DskDungeon* arena, DskCharacterObj* hero) {
  DskCharacterDungeonComponent* piles = PilesOf(hero);
  if (piles) Convert(arena, hero, static_cast<int32_t>(piles->PileSize(PILE_HAND)));
}

void DskConverterInfluence::Activate(DskCardContext context) {
  DskDungeon* arena = context.dungeon ? context.dungeon : DskDungeon::GetCurrentArena();
  Convert(arena, context.character ? context.character : FindHero(arena, GetLinkedCharacterId()), 1);
}

// ---- DskJackInfluence ----

void DskJackInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectString(kScrewName));
  DeclareParam(influenceClass, new ParamObjectInt(kScrewCount));
  DeclareParam(influenceClass, new ParamObjectString(kCoresName));
  DeclareParam(influenceClass, new ParamObjectInt(kCoresCount));
}

int DskJackInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind == &DskEventPlayCard::kKind) {
    DskCharacterObj* hero = static_cast<DskEventPlayCard*>(event)->context.character;
    if (hero && hero->id == GetLinkedCharacterId()) cardUsed_ = true;
  }
  return DskInfluenceInstanceBase::ProcessEvent(event);
}

void DskJackInfluence::Tick(IDskRunningBattle* controller) {
  DskInfluenceInstanceBase::Tick(controller);
  if (!cardUsed_) SetActive(true);
}

void DskJackInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  presentationTimer_.Set(0.0f);
  if (execution.phase == PHASE_TURN_START) {
    cardUsed_ = false;
    return;
  }
  paid_ = false;
  if (execution.phase != PHASE_HEROES_TURN_END || cardUsed_) return;
  DskDungeon* arena = ArenaOf(execution.controller);
  TriggerOwnerEffects(arena);
  NotifyUsed();
  presentationTimer_.Set(kPresentationTime);
  DskCharacterObj* hero = FindHero(arena, GetLinkedCharacterId());
  GiveResource(arena, hero, GetParamString(kScrewName, "screws"), GetParamInt(kScrewCount, 4));
  GiveResource(arena, hero, GetParamString(kCoresName, "cores"), GetParamInt(kCoresCount, 1));
  paid_ = true;
  cardUsed_ = true;
}

void DskJackInfluence::EncodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) {
  if (execution.phase == PHASE_HEROES_TURN_END) WriteByte(stream, paid_ ? 1 : 0);
}

void DskJackInfluence::DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) {
  uint8_t paid = 0;
  if (execution.phase != PHASE_HEROES_TURN_END || !ReadByte(stream, paid) || paid != 1) return;
  TriggerOwnerEffects(ArenaOf(execution.controller));
  NotifyUsed();
}

// ---- DskFrozenInfluence ----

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
  DskInfluenceClass* revertClass = manager ? manager->FindByName(kRevertClass) : nullptr;
  if (!revertClass) {
    return Vyr::Fail<void>("DskFrozenInfluence::BeginExecute -> Influence %s not found", kRevertClass);
  }
  Vyr::StrongRef<DskInfluenceInstanceBase> made = DskInfluenceSupport::NewInfluence(revertClass, hero->id, std::nullopt);
  auto* revert = Vyr::Cast<DskFrozenRevertInvisibleInfluence>(made.Get());
  if (!revert) return;
  const int32_t multiplier = GetParamInt(kCostMultiplier, 0);
  std::vector<DskFrozenRevertInvisibleInfluence::Change> changes;
  for (uint8_t pile = PILE_HAND; pile < PILE_VOID; ++pile)
    for (DskCardInstance* card : piles->Pile(pile)) {
      const int32_t before = DskInfluenceSupport::GetCost(card);
      DskInfluenceSupport::SetCost(card, before * multiplier);
      const int32_t delta = DskInfluenceSupport::GetCost(card) - before;
      if (delta != 0) changes.push_back({card->GetInstanceId(), delta});
    }
  revert->SetChanges(std::move(changes));
  influences->PushInfluence(revert, hero->GetCharacterInstance(), 1);
}

// ---- DskFrozenRevertInvisibleInfluence ----

bool DskFrozenRevertInvisibleInfluence::ShouldBeRemoved(DskDungeon* arena) {
  return GetCounter() == 0 || DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

void DskFrozenRevertInvisibleInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  // Made during a turn start; the cards stay frozen for that heroes' turn.
  if (execution.phase == PHASE_TURN_START) return;
  DskCharacterDungeonComponent* piles = PilesOf(FindHero(ArenaOf(execution.controller), GetLinkedCharacterId()));
  for (const Change& change : changes_) {
    DskCardInstance* card = piles ? piles->FindCardInstance(change.cardId) : nullptr;
    if (!card) {
      Vyr::Log(Vyr::LOG_WARNING,
               "DskFrozenRevertInvisibleInfluence -> Card was modified but wasn't found when modification should be "
               "reversed");
      continue;
    }
    DskInfluenceSupport::SetCost(card, DskInfluenceSupport::GetCost(card) - change.delta);
  }
  changes_.clear();
  SetCounter(0);
}

// ---- DskExponentiationInfluence ----

void DskExponentiationInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kExtraCards));
  DeclareParam(influenceClass, new ParamObjectBool(kIncludeOthers));
  DeclareParam(influenceClass, new ParamObjectBool(kIncludeOwner));
}

bool DskExponentiationInfluence::Reaches(const DskCharacterObj* hero) const {
  if (!hero) return false;
  return hero->id == GetLinkedCharacterId() ? GetParamBool(kIncludeOwner, false) : GetParamBool(kIncludeOthers, false);
}

int32_t DskExponentiationInfluence::ModifyTurnDraw(DskCharacterObj* hero, int32_t count) {
  return Reaches(hero) ? count + GetParamInt(kExtraCards, 0) : count;
}

void DskExponentiationInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  presentationTimer_.Set(0.0f);
  if (execution.phase == PHASE_MONSTERS_TURN_END) {
    listChanged_ |= !cardIds_.empty();
    cardIds_.clear();
  } else if (execution.phase == PHASE_TURN_START && GetParamInt(kExtraCards, 0) != 0) {
    TriggerOwnerEffects(ArenaOf(execution.controller));
    NotifyUsed();
    presentationTimer_.Set(kPresentationTime);
  }
}

void DskExponentiationInfluence::Activate(DskCardContext context) {
  DskDungeon* arena = context.dungeon ? context.dungeon : DskDungeon::GetCurrentArena();
  if (!arena) return;
  DskCardManager* cards = DskCardManager::Instance();
  DskCardClass* copied = cards ? cards->FindCardClass(kCopiedCard) : nullptr;
  if (!copied) {
    return Vyr::Fail<void>("DskExponentiationInfluence::Activate -> card '%s' not found", kCopiedCard);
  }
  Vyr::StrongRef<DskCardInstance> model(new DskCardInstance(copied->GetName()));
  model->Init(copied, 0, false);
  for (DskCharacterObj* hero : arena->GetCharacters()) {
    if (!hero->authoritative || hero->IsDead() || !Reaches(hero)) continue;
    for (int32_t i = 0, runs = CounterRuns(); i < runs; ++i)
      if (DskCardInstance* copy = DskInfluenceSupport::AddCardToHand(hero, PILE_HAND, model.Get())) {
        cardIds_.push_back(copy->GetInstanceId());
        listChanged_ = true;
      }
  }
  NotifyUsed();
  TriggerOwnerEffects(arena);
}

void DskExponentiationInfluence::Tick(IDskRunningBattle* controller) {
  DskInfluenceInstanceBase::Tick(controller);
  if (!listChanged_) return;
  listChanged_ = false;
  if (!controller || controller->IsSinglePlayer()) return;
  Vyr::VectorFile body;
  if (EncodeMessage(&body))
    controller->BroadcastInfluenceMessage(GetLinkedCharacterId(), GetInstanceId(), body.Bytes());
}

bool DskExponentiationInfluence::EncodeMessage(Vyr::File* stream) const {
  const uint32_t count = static_cast<uint32_t>(cardIds_.size());
  return stream->WriteU32Array(&count, 1) == 1 &&
         (count == 0 || stream->WriteU32Array(cardIds_.data(), static_cast<int>(count)) == static_cast<int>(count));
}

void DskExponentiationInfluence::ProcessMessage(Vyr::File* stream) {
  uint32_t count = 0;
  if (!stream || stream->ReadU32Array(&count, 1) != 1) return;
  if (int64_t(count) * 4 > DskRecord::BytesLeft(stream)) {
    Vyr::Log(Vyr::LOG_WARNING, "DskExponentiationInfluence::ProcessMessage -> %u card ids outrun the message", count);
    return;
  }
  std::vector<uint32_t> ids(count);
  if (count > 0 && stream->ReadU32Array(ids.data(), static_cast<int>(count)) != static_cast<int>(count)) return;
  DskDungeon* arena = DskDungeon::GetCurrentArena();
  std::vector<DskCharacterObj*> heroes = arena ? arena->GetCharacters() : std::vector<DskCharacterObj*>();
  for (uint32_t id : ids) {
    bool found = false;
    for (DskCharacterObj* hero : heroes) {
      DskCharacterDungeonComponent* piles = Reaches(hero) ? PilesOf(hero) : nullptr;
      found |= id <= 0xFFFFu && piles && piles->FindCardInstance(static_cast<uint16_t>(id)) != nullptr;
    }
    if (!found) {
      Vyr::Log(Vyr::LOG_WARNING, "DskExponentiationInfluence::ProcessMessage -> card %u is in no reached hero's piles",
               id);
      return;
    }
  }
  cardIds_ = std::move(ids);
}

// ---- DskAddAndReplaceAddedCardInfluence ----

void DskAddAndReplaceAddedCardInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DskCardAddInfluence::DeclareParams(influenceClass);
  DeclareParam(influenceClass, new ParamObjectString(kCardToReplace));
  DeclareParam(influenceClass, new ParamObjectString(kReplacement));
}

void DskAddAndReplaceAddedCardInfluence::FilterAddedCard(DskCardAddRequest* request, DskCardInstance*) {
  if (!request || !request->receiver || request->receiver->id != GetLinkedCharacterId()) return;
  const std::string replaced = GetParamString(kCardToReplace, "");
  const std::string replacement = GetParamString(kReplacement, "");
  if (replaced.empty() || replacement.empty() || replaced == replacement) return;
  DskCardClass* cls = nullptr;
  for (Vyr::StrongRef<DskCardInstance>& card : request->cards) {
    DskCardClass* current = card ? card->GetCardClass() : nullptr;
    if (!current || current->GetName() != replaced) continue;
    if (!cls) {
      DskCardManager* cards = DskCardManager::Instance();
      cls = cards ? cards->FindCardClass(replacement.c_str()) : nullptr;
      if (!cls) {
        return Vyr::Fail<void>("DskAddAndReplaceAddedCardInfluence::FilterAddedCard -> card '%s' not found",
                               replacement.c_str());
      }
    }
    Vyr::StrongRef<DskCardInstance> swapped(new DskCardInstance(cls->GetName()));
    swapped->Init(cls, card->GetInstanceId(), false);
    card = swapped;
  }
}
