/*
 * Holds influences that react to mana, damage and card draws: one randomizes the turn's mana, one
 * cancels mana gains, one rewards mana left at the end of the turn, one pays mana for enough
 * damage, and one hands out a card after a number of draws. They do not call each other and share
 * no state of their own. The counter has a different job in each: a drawn value, a lifetime, an
 * amount to push, a damage total or a countdown.
 */
#include "game/rules/influences/mana_draw_influences.h"

#include <algorithm>

#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "engine/storage/random_engine.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/battle_figures.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/content/influence_manager.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskInfluenceSupport;

namespace {
constexpr const char* kMinMana = "Min mana";
constexpr const char* kMaxMana = "Max mana";
constexpr const char* kInfluenceName = "Influence name";
constexpr const char* kDamageThreshold = "Damage threshold";
constexpr const char* kManaGain = "Mana gain";
constexpr const char* kCounter = "Counter";
constexpr const char* kCardId = "Card id";
constexpr const char* kOnlyExtraCards = "Only extra cards";
// Mana kind of the hero values a card block changes.
constexpr uint8_t kManaKind = 3;
}  // namespace

VYR_CLASS(DskRandomizeManaInfluence, DskInfluenceInstanceBase, IModifyManaInfluence)
VYR_CLASS(DskCantGetManaInfluence, DskInfluenceInstanceBase, ICardParamValueModifierInfluence)
VYR_CLASS(DskLieInWaitInfluence, DskInfluenceInstanceBase)
VYR_CLASS(DskPickleJarInfluence, DskInfluenceInstanceBase, IOnMonsterDamageInfluence)
VYR_CLASS(DskEveryDrawCardInfluence, DskInfluenceInstanceBase)

// ---- DskRandomizeManaInfluence ----

void DskRandomizeManaInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kMinMana));
  DeclareParam(influenceClass, new ParamObjectInt(kMaxMana));
}

// Each call for the linked hero draws a new number from the shared engine and overwrites the
// counter, so a repeated call can give another result and shifts later random draws.
int32_t DskRandomizeManaInfluence::ModifyTurnMana(DskDungeon*, DskCharacterObj* hero, int32_t mana) {
  if (!hero || hero->id != GetLinkedCharacterId()) return mana;
  const int32_t low = std::max(0, GetParamInt(kMinMana, 0));
  // A maximum below the minimum is raised to it, so span is at least 1 and the remainder is never
  // taken by 0. A minimum of 2 with a maximum of 1 always draws 2.
  const int32_t high = std::max(low, GetParamInt(kMaxMana, 0));
  const auto span = static_cast<uint32_t>(high - low) + 1u;
  const int32_t drawn = low + static_cast<int32_t>(Vyr::SharedRandomEngine().Next() % span);
  SetCounter(drawn);
  // With mana 3, a draw of 1 returns 3 + 1 - 3 = 1 and a draw of 5 returns 5.
  return mana + drawn - 3;
}

void DskRandomizeManaInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  presentationTimer_.Set(0.0f);
  if (execution.phase != PHASE_TURN_START) return;
  NotifyUsed();
  TriggerOwnerEffects(ArenaOf(execution.controller));
  presentationTimer_.Set(kPresentationTime);
}

void DskRandomizeManaInfluence::DecodeExecution(Vyr::File*, const DskInfluenceExecution& execution) {
  // Nothing is read from the stream; the phase alone decides whether the effects and the notice
  // are repeated.
  if (execution.phase != PHASE_TURN_START) return;
  TriggerOwnerEffects(ArenaOf(execution.controller));
  NotifyUsed();
}

// ---- DskCantGetManaInfluence ----

bool DskCantGetManaInfluence::ShouldBeRemoved(DskDungeon* arena) {
  return GetCounter() == 0 || DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

void DskCantGetManaInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  // A counter of 0 makes ShouldBeRemoved return true, so the influence does not outlast this
  // heroes' turn.
  if (execution.phase == PHASE_HEROES_TURN_END) SetCounter(0);
}

int32_t DskCantGetManaInfluence::GetModifiedParamValue(DskCardContext, uint8_t kind, EmwDungObj* receiver,
                                                       int32_t value) {
  auto* figure = Vyr::Cast<DskMultiplayerObj>(receiver);
  // Only gains are cancelled: +2 mana becomes 0, while -1 and values of other kinds pass
  // unchanged.
  if (value > 0 && kind == kManaKind && figure && figure->id == GetLinkedCharacterId()) return 0;
  return value;
}

// ---- DskLieInWaitInfluence ----

void DskLieInWaitInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectString(kInfluenceName));
}

void DskLieInWaitInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  presentationTimer_.Set(0.0f);
  if (execution.phase != PHASE_HEROES_TURN_END) return;
  presentationTimer_.Set(kPresentationTime);
  DskDungeon* arena = ArenaOf(execution.controller);
  if (DskCharacterObj* hero = FindHero(arena, execution.linkedCharacterId)) TryAddingStamina(arena, hero);
}

void DskLieInWaitInfluence::TryAddingStamina(DskDungeon* arena, DskCharacterObj* hero) {
  DskCharacterDungeonComponent* piles = PilesOf(hero);
  // Returns before fired_ is set, so a hero with no mana left is encoded as not fired.
  if (!piles || piles->mana < 1) return;
  fired_ = true;
  TriggerOwnerEffects(arena);
  NotifyUsed();
  const std::string name = GetParamString(kInfluenceName, "stamina");
  DskInfluenceManager* manager = DskInfluenceManager::Instance();
  DskInfluenceClass* cls = manager ? manager->FindByName(name.c_str()) : nullptr;
  if (!cls) {
    return Vyr::Fail<void>("DskLieInWaitInfluence::TryAddingStamina -> Cannot find influence: %s", name.c_str());
  }
  // The pushed influence gets this one's counter as its amount; the leftover mana does not affect
  // it and is not spent here.
  DskInfluenceSupport::PushNewInfluence(cls, hero, arena ? arena->GetInfluenceController() : nullptr, GetCounter());
}

void DskLieInWaitInfluence::EncodeExecution(Vyr::File* stream, const DskInfluenceExecution&) {
  WriteByte(stream, fired_ ? 1 : 0);
  fired_ = false;
}

void DskLieInWaitInfluence::DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) {
  uint8_t fired = 0;
  // Only the notice and the effects are repeated here; the influence itself is pushed in
  // TryAddingStamina alone.
  if (ReadByte(stream, fired) && fired == 1) {
    NotifyUsed();
    TriggerOwnerEffects(ArenaOf(execution.controller));
  }
  fired_ = false;
}

// ---- DskPickleJarInfluence ----

void DskPickleJarInfluence::SetCounter(int32_t value) {
  // The early return keeps the reset at turn start silent when the counter is already 0.
  if (value == GetCounter()) return;
  NotifyUsed();
  DskInfluenceInstanceBase::SetCounter(value);
}

void DskPickleJarInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kDamageThreshold));
  DeclareParam(influenceClass, new ParamObjectInt(kManaGain));
}

void DskPickleJarInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  presentationTimer_.Set(0.0f);
  if (execution.phase != PHASE_TURN_START) return;
  // Both resets are needed: with the flag alone, last turn's damage would still count toward the
  // threshold.
  firedThisTurn_ = false;
  SetCounter(0);
  presentationTimer_.Set(kPresentationTime);
}

void DskPickleJarInfluence::OnMonsterDamaged(DskDungeon*, DskMonsterObj*, EmwDungObj* source, int32_t damage,
                                             int32_t, uint32_t) {
  auto* hero = Vyr::Cast<DskCharacterObj>(source);
  // firedThisTurn_ limits the payout to one per turn and also stops the counting until the next
  // turn start. Damage is counted only on the side with authority over the hero.
  if (firedThisTurn_ || !hero || hero->id != GetLinkedCharacterId() || !hero->authoritative || damage <= 0) return;
  SetCounter(GetCounter() + damage);
  // With a threshold of 15 and hits of 9 and 8, the first falls short and the second reaches 17
  // and pays. The 2 points beyond the threshold earn nothing and go at the next reset.
  if (GetCounter() < GetParamInt(kDamageThreshold, 15)) return;
  DskInfluenceSupport::PushCharacterMana(GetParamInt(kManaGain, 1), PilesOf(hero), true);
  firedThisTurn_ = true;
}

void DskPickleJarInfluence::OnCardDamagesMonster(DskCharacterObj* hero, DskMonsterObj* monster, DskCardContext,
                                                 int32_t damage) {
  if (!firedThisTurn_ && hero && hero->id == GetLinkedCharacterId() && monster && damage > monster->block)
    SetActive(true);
}

// ---- DskEveryDrawCardInfluence ----

void DskEveryDrawCardInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kCounter));
  DeclareParam(influenceClass, new ParamObjectString(kCardId));
  DeclareParam(influenceClass, new ParamObjectBool(kOnlyExtraCards));
}

void DskEveryDrawCardInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  // Kept for ProcessEvent, which handles card moves between executions and is not given a phase.
  currentPhase_ = execution.phase;
}

void DskEveryDrawCardInfluence::EncodeExecution(Vyr::File* stream, const DskInfluenceExecution&) {
  WriteI32(stream, currentPhase_);
}

void DskEveryDrawCardInfluence::DecodeExecution(Vyr::File* stream, const DskInfluenceExecution&) {
  int32_t phase = 0;
  // A failed read leaves the previous phase in place.
  if (ReadI32(stream, phase)) currentPhase_ = phase;
}

int DskEveryDrawCardInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind == &DskEventCardMoved::kKind) {
    auto* moved = static_cast<DskEventCardMoved*>(event);
    auto* piles = Vyr::Cast<DskCharacterDungeonComponent>(moved->sender);
    DskCharacterObj* hero = piles ? piles->GetCharacterObj() : nullptr;
    // Without "Only extra cards" the phase does not matter; with it, a draw counts only while turn
    // start is the last recorded phase.
    const bool counts = !GetParamBool(kOnlyExtraCards, false) || currentPhase_ == PHASE_TURN_START;
    if (moved->from == PILE_DRAW && moved->to == PILE_HAND && hero && hero->id == GetLinkedCharacterId() && counts) {
      if (GetCounter() > 0) TriggerOwnerEffects(DskDungeon::GetCurrentArena());
      NotifyUsed();
      if (hero->authoritative) {
        SetCounter(GetCounter() - 1);
        // With "Counter" at 3, three counted draws take the counter to 2, 1 and 0; the third
        // refills it and gives the card.
        if (GetCounter() < 1) {
          // Refilled before GiveCard, so a card move raised by the gift would find the counter at
          // its full value.
          SetCounter(GetParamInt(kCounter, 3));
          GiveCard(piles);
        }
      }
    }
  }
  return DskInfluenceInstanceBase::ProcessEvent(event);
}

void DskEveryDrawCardInfluence::GiveCard(DskCharacterDungeonComponent* piles) {
  DskCharacterObj* hero = piles ? piles->GetCharacterObj() : nullptr;
  if (!hero) return;
  std::vector<Vyr::StrongRef<DskCardInstance>> choices;
  DskInfluenceSupport::GetCardChoices(hero, choices, GetParamString(kCardId, "car_003_rog"), "", 1, true);
  // Without a matching choice no card is given, although the counter has already been refilled.
  if (!choices.empty()) DskInfluenceSupport::AddCardToHand(hero, PILE_HAND, choices.front().Get());
}
