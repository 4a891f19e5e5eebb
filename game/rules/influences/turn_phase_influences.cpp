/*
 * Implements influences tied to the phases of a turn: they count cards, change draw and mana, free
 * or web cards, and give block, HP or damage. BeginExecute picks out the phases an influence cares
 * about and does the work there, while DecodeExecution, where overridden, repeats the visible part
 * from a received execution. Changes to cards and heroes are guarded by local execution or
 * authority, so other machines show effects without applying the change again. Values that peers
 * need go through EncodeState and DecodeState, base part first.
 */
#include "game/rules/content/influence_manager.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/turn_phase_influences.h"

#include <algorithm>

#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/field_stream.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/battle_figures.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/content/influence_events.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/monsters/monster_controllers.h"
#include "game/rules/monsters/monster_value_controller.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/presentation/action_fx_spawn.h"

using namespace DskInfluenceSupport;

namespace {
// These names are the keys under which parameters are both declared and read, so each pair of uses
// shares one constant.
constexpr const char* kExpectedCount = "Cards expected count";
constexpr const char* kCardType = "Card type";
constexpr const char* kCanExceed = "Can exceed count";
constexpr const char* kInfluenceName = "Influence name";
constexpr const char* kChange = "Change";
constexpr const char* kTurns = "Turns";
constexpr const char* kPersistent = "Persistent";
constexpr const char* kPermanent = "Permanent";
constexpr const char* kNeedsInfluence = "Needs influence";
constexpr const char* kMissiles = "Missiles";
constexpr const char* kBlockValue = "Block value";
constexpr const char* kDefaultEffect = "Default effect";
// The spelling is part of the lookup key; changing it would lose values stored under this name.
constexpr const char* kTreshold = "Treshold";
constexpr const char* kHPBonus = "HP bonus";
constexpr const char* kManaBonus = "Mana bonus";
constexpr const char* kBlockEffect = "Block effect";
constexpr const char* kManaEffect = "Mana effect";
constexpr const char* kBlockMultiplier = "Block multiplier";
constexpr const char* kDamage = "Damage";
constexpr const char* kMeteorEffect = "Meteor effect name";
constexpr const char* kMeteorFallTime = "Meteor fall time";
// A card tag, not a parameter name: DskStartingMissileInfluence counts the cards that carry it.
constexpr const char* kBoltTag = "bolt";
constexpr uint32_t kMeteorSwoosh = 1;
constexpr uint32_t kMeteorHitMs = 250;
}  // namespace

VYR_CLASS(DskOnTrackedCardsPlayedThisTurnInfluence, DskInfluenceInstanceBase)
VYR_CLASS(DskPushInfluenceOnTrackedCardsCountMetThisTurnInfluence, DskOnTrackedCardsPlayedThisTurnInfluence)
VYR_CLASS(DskModifyCardDrawInfluence, DskInfluenceInstanceBase, IModifyBeginTurnDrawInfluence)
VYR_CLASS(DskModifyManaInfluence, DskInfluenceInstanceBase, IModifyManaInfluence)
VYR_CLASS(DskKielbasaInfluence, DskInfluenceInstanceBase)
VYR_CLASS(DskStoneMaskInfluence, DskInfluenceInstanceBase)
VYR_CLASS(DskWebCardsInfluence, DskInfluenceInstanceBase)
VYR_CLASS(DskStartingMissileInfluence, DskInfluenceInstanceBase)
VYR_CLASS(DskStartingDamageInfluence, DskInfluenceInstanceBase, IOnCharacterDamageInfluence)
VYR_CLASS(DskUnripeBananaInfluence, DskInfluenceInstanceBase)
VYR_CLASS(DskArmageddonInfluence, DskInfluenceInstanceBase)

// ---- DskPushInfluenceOnTrackedCardsCountMetThisTurnInfluence ----

void DskPushInfluenceOnTrackedCardsCountMetThisTurnInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kExpectedCount));
  DeclareParam(influenceClass, new ParamObjectCardType(kCardType));
  DeclareParam(influenceClass, new ParamObjectBool(kCanExceed));
  DeclareParam(influenceClass, new ParamObjectString(kInfluenceName));
}

int DskPushInfluenceOnTrackedCardsCountMetThisTurnInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind == &DskEventPlayCard::kKind) {
    const DskCardContext& context = static_cast<DskEventPlayCard*>(event)->context;
    DskInfluenceClass* cls = GetInfluenceClass();
    // Type 1 is the fallback both for an unset parameter and for an influence without a class.
    const uint8_t type = cls ? cls->GetParamValue<ParamObjectCardType>(kCardType, 1) : 1;
    if (context.character && context.character->id == GetLinkedCharacterId() && context.cardClass &&
        context.cardClass->type == type)
      SetCounter(GetCounter() + 1);
  }
  return DskOnTrackedCardsPlayedThisTurnInfluence::ProcessEvent(event);
}

bool DskPushInfluenceOnTrackedCardsCountMetThisTurnInfluence::IsCountMet() {
  const int32_t expected = GetParamInt(kExpectedCount, 1);
  // With 3 expected, the third card meets the count either way. A fourth keeps it met if exceeding
  // is allowed and undoes it otherwise.
  return GetParamBool(kCanExceed, true) ? GetCounter() >= expected : GetCounter() == expected;
}

void DskPushInfluenceOnTrackedCardsCountMetThisTurnInfluence::Tick(IDskRunningBattle* controller) {
  DskOnTrackedCardsPlayedThisTurnInfluence::Tick(controller);
  SetActive(IsCountMet());
}

// The count is cleared at turn start, not when it pays, so it still stands when the end of the
// monsters' turn checks it.
void DskPushInfluenceOnTrackedCardsCountMetThisTurnInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  if (execution.phase == PHASE_TURN_START)
    SetCounter(0);
  else if (execution.phase == PHASE_MONSTERS_TURN_END && IsCountMet())
    OnTrackedCardsCountMet(execution);
}

void DskPushInfluenceOnTrackedCardsCountMetThisTurnInfluence::OnTrackedCardsCountMet(
    const DskInfluenceExecution& execution) {
  DskDungeon* arena = ArenaOf(execution.controller);
  // Notice and effects come before the lookup, so they show even if the named influence turns out
  // not to exist.
  NotifyUsed();
  TriggerOwnerEffects(arena);
  const std::string name = GetParamString(kInfluenceName, "other_shoe_bonus");
  DskInfluenceManager* manager = DskInfluenceManager::Instance();
  DskInfluenceClass* cls = manager ? manager->FindByName(name.c_str()) : nullptr;
  if (!cls) {
    return Vyr::Fail<void>(
        "DskPushInfluenceOnTrackedCardsCountMetThisTurnInfluence::OnTrackedCardsCountMet -> Influence %s not found",
        name.c_str());
  }
  DskCharacterObj* hero = FindHero(arena, GetLinkedCharacterId());
  DskInfluenceController* influences = arena ? arena->GetInfluenceController() : nullptr;
  // Pushes only when the execution was made for this influence's own hero, and only with a hero
  // and a controller to receive it.
  if (!hero || execution.linkedCharacterId != GetLinkedCharacterId() || !influences) return;
  DskInfluenceSupport::PushNewInfluence(cls, hero, influences, std::nullopt);
}

// ---- DskModifyCardDrawInfluence ----

void DskModifyCardDrawInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kChange));
  DeclareParam(influenceClass, new ParamObjectInt(kTurns));
}

void DskModifyCardDrawInfluence::Init(DskInfluenceClass* influenceClass, uint32_t linkedCharacterId) {
  DskInfluenceInstanceBase::Init(influenceClass, linkedCharacterId);
  const int32_t turns = GetParamInt(kTurns, -1);
  // Anything below 1, including the default of -1, means no limit. The separate flag is needed
  // because turnsLeft_ is 0 both without a limit and after one has run out.
  hasTurnLimit_ = turns >= 1;
  turnsLeft_ = hasTurnLimit_ ? turns : 0;
}

int32_t DskModifyCardDrawInfluence::ModifyTurnDraw(DskCharacterObj* hero, int32_t count) {
  if (!hero || hero->id != GetLinkedCharacterId()) return count;
  // The change scales with the counter: a "Change" of -1 with a counter of 2 turns a draw of 5
  // into 3.
  return count + ParamTimesCounter(kChange, 1);
}

bool DskModifyCardDrawInfluence::ShouldBeRemoved(DskDungeon* arena) {
  // A "Turns" of 2 goes to 1 at the first turn start and to 0 at the second, after which the
  // influence may go.
  return (hasTurnLimit_ && turnsLeft_ < 1) || DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

void DskModifyCardDrawInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  // Zeroed first, so a phase with nothing to show does not wait on time left from an earlier one.
  presentationTimer_.Set(0.0f);
  if (execution.phase != PHASE_TURN_START) return;
  NotifyUsed();
  TriggerOwnerEffects(ArenaOf(execution.controller));
  presentationTimer_.Set(kPresentationTime);
  if (hasTurnLimit_) --turnsLeft_;
}

// Repeats only the notice and the effects; the turns are counted down in BeginExecute.
void DskModifyCardDrawInfluence::DecodeExecution(Vyr::File*, const DskInfluenceExecution& execution) {
  if (execution.phase != PHASE_TURN_START) return;
  NotifyUsed();
  TriggerOwnerEffects(ArenaOf(execution.controller));
}

// ---- DskModifyManaInfluence ----

void DskModifyManaInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kChange));
  DeclareParam(influenceClass, new ParamObjectBool(kPersistent));
}

void DskModifyManaInfluence::Init(DskInfluenceClass* influenceClass, uint32_t linkedCharacterId) {
  DskInfluenceInstanceBase::Init(influenceClass, linkedCharacterId);
  // Read once here; BeginExecute goes by this copy.
  persistent_ = GetParamBool(kPersistent, false);
}

void DskModifyManaInfluence::SetCounter(int32_t value) {
  // Setting the same value again is no change and must not notify.
  if (value == GetCounter()) return;
  NotifyUsed();
  DskInfluenceInstanceBase::SetCounter(value);
}

bool DskModifyManaInfluence::ShouldBeRemoved(DskDungeon* arena) {
  // Together with the countdown in BeginExecute this makes the counter a lifetime: a
  // non-persistent influence at 2 reaches 0 at its second turn start and can be removed.
  return GetCounter() == 0 || DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

int32_t DskModifyManaInfluence::ModifyTurnMana(DskDungeon*, DskCharacterObj* hero, int32_t mana) {
  // The change is flat. Unlike the draw influence above, the counter does not multiply it.
  return hero && hero->id == GetLinkedCharacterId() ? mana + GetParamInt(kChange, 0) : mana;
}

void DskModifyManaInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  presentationTimer_.Set(0.0f);
  if (execution.phase != PHASE_TURN_START) return;
  TriggerOwnerEffects(ArenaOf(execution.controller));
  NotifyUsed();
  if (!persistent_) SetCounter(GetCounter() - 1);
  presentationTimer_.Set(kPresentationTime);
}

void DskModifyManaInfluence::DecodeExecution(Vyr::File*, const DskInfluenceExecution& execution) {
  if (execution.phase != PHASE_TURN_START) return;
  TriggerOwnerEffects(ArenaOf(execution.controller));
  NotifyUsed();
}

// ---- DskKielbasaInfluence ----

void DskKielbasaInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectBool(kPermanent));
  DeclareParam(influenceClass, new ParamObjectBool(kNeedsInfluence));
  DeclareParam(influenceClass, new ParamObjectString(kInfluenceName));
}

// The counter is the number of cards made free in a turn, and it is shown only for the permanent
// kind.
bool DskKielbasaInfluence::ShowsCounter() { return GetParamBool(kPermanent, false); }

bool DskKielbasaInfluence::ShouldBeRemoved(DskDungeon* arena) {
  // A temporary influence may leave only after the heroes' turn end has begun and its timer has
  // run out. Going earlier would lose the saved costs, which live in this instance and are put
  // back in that phase.
  if (!GetParamBool(kPermanent, false) && lastPhase_ == PHASE_HEROES_TURN_END && presentationTimer_.IsDone())
    return true;
  return DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

void DskKielbasaInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  // Remembered for ShouldBeRemoved, which gets no execution to read the phase from.
  lastPhase_ = execution.phase;
  presentationTimer_.Set(0.0f);
  DskDungeon* arena = ArenaOf(execution.controller);
  if (execution.phase == PHASE_MONSTERS_TURN_END) {
    DskInfluenceController* influences = arena ? arena->GetInfluenceController() : nullptr;
    // The condition is tested at the end of the monsters' turn and the answer kept until the next
    // turn start, so the needed influence may have worn off by the time the cards become free. If
    // none is needed the answer is yes.
    mayAct_ = !GetParamBool(kNeedsInfluence, false) ||
              (influences && influences->FindCharacterInfluence(GetParamString(kInfluenceName, "tired"),
                                                                execution.linkedCharacterId));
  } else if (execution.phase == PHASE_TURN_START) {
    // Leaves the whole method, so MakeCardsFree below is skipped as well.
    if (!mayAct_) return;
    TriggerOwnerEffects(arena);
    NotifyUsed();
    presentationTimer_.Set(kPresentationTime);
    // Spent here; the next monsters' turn end has to grant it again.
    mayAct_ = false;
  }
  if (!GetParamBool(kPermanent, false) && execution.phase == PHASE_HEROES_TURN_END)
    presentationTimer_.Set(kPresentationTime);
  // The effects above play regardless, but costs change only where the influence executes locally.
  if (!IsExecutedLocally()) return;
  DskCharacterObj* hero = FindHero(arena, GetLinkedCharacterId());
  if (execution.phase == PHASE_TURN_START)
    MakeCardsFree(hero);
  else if (execution.phase == PHASE_HEROES_TURN_END)
    RestoreCosts(hero);
}

void DskKielbasaInfluence::MakeCardsFree(DskCharacterObj* hero) {
  DskCharacterDungeonComponent* piles = PilesOf(hero);
  if (!piles) return;
  // One random card becomes free per round. The list is built anew each time because a card just
  // set to 0 no longer qualifies, so no card is picked twice, and the loop ends early when nothing
  // in the hand costs anything. With a counter of 3 and two costly cards, both become free.
  for (int32_t i = 0; i < GetCounter(); ++i) {
    std::vector<DskCardInstance*> costly;
    for (DskCardInstance* card : piles->Pile(PILE_HAND))
      if (card->Params().ReadChannel(DskCardParams::kCostChannel) > 0) costly.push_back(card);
    if (costly.empty()) return;
    DskCardInstance* chosen = costly[Vyr::SharedRandomEngine().Next() % costly.size()];
    const int16_t cost = chosen->Params().ReadChannel(DskCardParams::kCostChannel);
    // Keeps the id instead of the pointer, because the card may leave the piles before
    // RestoreCosts looks for it.
    changedCards_.emplace_back(chosen->GetInstanceId(), cost);
    chosen->Params().WriteChannel(DskCardParams::kCostChannel, 0);
  }
}

void DskKielbasaInfluence::RestoreCosts(DskCharacterObj* hero) {
  DskCharacterDungeonComponent* piles = PilesOf(hero);
  for (const auto& [id, cost] : changedCards_) {
    DskCardInstance* card = piles ? piles->FindCardInstance(id) : nullptr;
    // A card that left the piles is passed over; the others still get their costs back.
    if (!card) {
      Vyr::Log(Vyr::LOG_WARNING,
               "Kielbasa -> Card was modified but wasn't found when modification should be reversed (card %u)",
               unsigned(id));
      continue;
    }
    // The saved cost is added to the present one instead of replacing it, so changes made in
    // between last: a card of cost 2 that was freed and then raised by 1 ends at 3. The sum is
    // held within 0 to 32767 to fit the 16-bit channel.
    const int32_t restored = std::max(0, card->Params().ReadChannel(DskCardParams::kCostChannel) + cost);
    card->Params().WriteChannel(DskCardParams::kCostChannel, static_cast<int16_t>(std::min(restored, 32767)));
  }
  // Without this the next restore would add the same costs a second time.
  changedCards_.clear();
}

// ---- DskStoneMaskInfluence ----

void DskStoneMaskInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kChange));
}

bool DskStoneMaskInfluence::ShouldBeRemoved(DskDungeon* arena) {
  return GetCounter() == 0 || DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

// Turn start only announces the influence and sets its timer; the counter that decides removal is
// left alone.
void DskStoneMaskInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  if (execution.phase != PHASE_TURN_START) return;
  TriggerOwnerEffects(ArenaOf(execution.controller));
  NotifyUsed();
  presentationTimer_.Set(kPresentationTime);
}

void DskStoneMaskInfluence::DecodeExecution(Vyr::File*, const DskInfluenceExecution& execution) {
  if (execution.phase != PHASE_TURN_START) return;
  TriggerOwnerEffects(ArenaOf(execution.controller));
  NotifyUsed();
}

// ---- DskWebCardsInfluence ----

bool DskWebCardsInfluence::ShouldBeRemoved(DskDungeon* arena) {
  if (DskInfluenceInstanceBase::ShouldBeRemoved(arena)) return true;
  // A spent counter is not enough: removal waits for the timer, so the effects started at turn
  // start get their time on screen.
  return GetCounter() < 1 && presentationTimer_.IsDone();
}

void DskWebCardsInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  lastPhase_ = execution.phase;
  presentationTimer_.Set(0.0f);
  if (execution.phase != PHASE_TURN_START) return;
  DskDungeon* arena = ArenaOf(execution.controller);
  TriggerOwnerEffects(arena);
  NotifyUsed();
  presentationTimer_.Set(kPresentationTime);
  // Cards are chosen and changed only where the influence executes locally; elsewhere the method
  // ends with the effects.
  if (!IsExecutedLocally()) return;
  DskCharacterDungeonComponent* piles = PilesOf(FindHero(arena, GetLinkedCharacterId()));
  if (!piles) return;
  // Hand, draw and discard piles count alike. Cards already webbed are left out so that no stack
  // is wasted on them.
  std::vector<DskCardInstance*> candidates;
  for (uint8_t pile : {uint8_t(PILE_HAND), uint8_t(PILE_DRAW), uint8_t(PILE_DISCARD)})
    for (DskCardInstance* card : piles->Pile(pile))
      if (!card->Params().webbed) candidates.push_back(card);
  // A negative counter is taken as 0, which webs nothing; cast directly, it would become a huge
  // size.
  const size_t wanted = static_cast<size_t>(std::max(0, GetCounter()));
  // The shuffle matters only when there are cards to spare. Of 10 candidates with a counter of 3,
  // the first three after shuffling are webbed; of 2 candidates, both are.
  if (candidates.size() > wanted) {
    Vyr::Shuffle(Vyr::SharedRandomEngine(), candidates.begin(), candidates.end());
    candidates.resize(wanted);
  }
  for (DskCardInstance* card : candidates) card->Params().webbed = true;
  // Spent in full even if there were fewer cards than stacks, which lets ShouldBeRemoved end the
  // influence.
  SetCounter(0);
}

// ---- DskStartingMissileInfluence ----

void DskStartingMissileInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kMissiles));
  DeclareParam(influenceClass, new ParamObjectInt(kBlockValue));
  DeclareParam(influenceClass, new ParamObjectBool(kDefaultEffect));
}

void DskStartingMissileInfluence::Init(DskInfluenceClass* influenceClass, uint32_t linkedCharacterId) {
  DskInfluenceInstanceBase::Init(influenceClass, linkedCharacterId);
  // The counter holds the bolts still needed for the next block, so it starts at the full number.
  SetCounter(GetParamInt(kMissiles, 1));
}

void DskStartingMissileInfluence::SetArmed(int32_t armed) {
  armed_ = armed;
  // armed_ is part of the encoded state, so each change is marked and reported to the parents.
  SetDirty(true);
  SendToParents(InfluenceInstanceChanged);
}

void DskStartingMissileInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  if (execution.phase == PHASE_TURN_START) {
    // Refilled each turn, so progress toward the next block is not carried over.
    SetCounter(GetParamInt(kMissiles, 1));
    SetArmed(1);
    NotifyUsed();
  } else if (execution.phase == PHASE_MONSTERS_TURN_END) {
    SetArmed(0);
  }
}

// Repeats the arming and the notice; the refill of the counter at turn start is left to
// BeginExecute.
void DskStartingMissileInfluence::DecodeExecution(Vyr::File*, const DskInfluenceExecution& execution) {
  if (execution.phase == PHASE_TURN_START) {
    SetArmed(1);
    NotifyUsed();
  } else if (execution.phase == PHASE_MONSTERS_TURN_END) {
    SetArmed(0);
  }
}

int DskStartingMissileInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind == &DskEventCardPlayed::kKind) {
    const DskCardContext& context = static_cast<DskEventCardPlayed*>(event)->context;
    if (context.cardClass && context.cardClass->HasTag(kBoltTag)) {
      DskCharacterObj* hero = context.character;
      // Only the machine with authority over the linked hero counts bolts and queues block, so one
      // card cannot be counted on several machines.
      if (hero && hero->authoritative && hero->id == GetLinkedCharacterId()) {
        const int32_t left = GetCounter() - 1;
        SetCounter(left);
        // With "Missiles" at 3 the counter goes 3, 2, 1, and the third bolt queues the block and
        // sets it back to 3, so one turn can pay more than once.
        if (left <= 0) {
          QueueBlock(hero, GetParamInt(kBlockValue, 1), GetParamBool(kDefaultEffect, false), 0, &context);
          SetCounter(GetParamInt(kMissiles, 1));
        }
      }
      TriggerOwnerEffects(context.dungeon ? context.dungeon : DskDungeon::GetCurrentArena());
    }
  }
  return DskInfluenceInstanceBase::ProcessEvent(event);
}

// One field list serves both writing and reading, which keeps their order the same; adding a field
// here changes the stream on both sides.
template <class S>
bool DskStartingMissileInfluence::Fields(S& s) {
  return s(armed_);
}

bool DskStartingMissileInfluence::EncodeState(Vyr::File* stream) {
  return DskInfluenceInstanceBase::EncodeState(stream) && Vyr::WriteFields(stream, *this);
}

bool DskStartingMissileInfluence::DecodeState(Vyr::File* stream) {
  return DskInfluenceInstanceBase::DecodeState(stream) && Vyr::ReadFields(stream, *this);
}

// ---- DskStartingDamageInfluence ----

void DskStartingDamageInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kTreshold));
  DeclareParam(influenceClass, new ParamObjectInt(kHPBonus));
  DeclareParam(influenceClass, new ParamObjectInt(kManaBonus));
}

// Takes the field by reference, so that both pending amounts go through the same change mark and
// notice to the parents.
void DskStartingDamageInfluence::SetPending(int32_t& field, int32_t value) {
  field = value;
  SetDirty(true);
  SendToParents(InfluenceInstanceChanged);
}

void DskStartingDamageInfluence::OnCharacterDamaged(EmwDungeonBase*, EmwDungObj* hero, EmwDungObj*, int32_t hpLost,
                                                    int32_t) {
  auto* figure = Vyr::Cast<DskCharacterObj>(hero);
  // A loss equal to the threshold is enough.
  if (!figure || figure->id != GetLinkedCharacterId() || hpLost < GetParamInt(kTreshold, 0)) return;
  NotifyUsed();
  // Any machine that sees the damage notifies, but only the one with authority records the bonus;
  // others get the amounts through the state.
  if (!figure->authoritative) return;
  // Set, not added: two qualifying hits before the next turn start still give a single bonus.
  SetPending(pendingMana_, GetParamInt(kManaBonus, 0));
  SetPending(pendingHP_, GetParamInt(kHPBonus, 0));
}

void DskStartingDamageInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  // One amount of at least 1 is enough to go on. The other may then be negative and is still
  // queued, since the checks below skip only 0.
  if (execution.phase != PHASE_TURN_START || (pendingMana_ < 1 && pendingHP_ < 1)) return;
  DskDungeon* arena = ArenaOf(execution.controller);
  DskCharacterObj* hero = FindHero(arena, GetLinkedCharacterId());
  if (IsLiving(hero)) {
    if (pendingMana_ != 0) QueueMana(hero, pendingMana_, true);
    if (pendingHP_ != 0) QueueHP(hero, pendingHP_, true);
  }
  // Cleared even when the hero could not be paid, so an old bonus does not turn up in a later
  // turn.
  SetPending(pendingMana_, 0);
  SetPending(pendingHP_, 0);
  timer_ = kPresentationTime;
  TriggerOwnerEffects(arena);
  NotifyUsed();
}

bool DskStartingDamageInfluence::ExecuteStep(const DskInfluenceStep& step) {
  timer_ -= step.frameTime;
  // Ends once the time set by BeginExecute has dropped below zero.
  return timer_ < 0.0f;
}

void DskStartingDamageInfluence::DecodeExecution(Vyr::File*, const DskInfluenceExecution& execution) {
  // Goes by the pending amounts this machine holds and leaves them in place; BeginExecute is what
  // clears them.
  if (execution.phase != PHASE_TURN_START || (pendingMana_ < 1 && pendingHP_ < 1)) return;
  TriggerOwnerEffects(ArenaOf(execution.controller));
  NotifyUsed();
}

template <class S>
bool DskStartingDamageInfluence::Fields(S& s) {
  return s(pendingMana_, pendingHP_);
}

bool DskStartingDamageInfluence::EncodeState(Vyr::File* stream) {
  return DskInfluenceInstanceBase::EncodeState(stream) && Vyr::WriteFields(stream, *this);
}

bool DskStartingDamageInfluence::DecodeState(Vyr::File* stream) {
  return DskInfluenceInstanceBase::DecodeState(stream) && Vyr::ReadFields(stream, *this);
}

// ---- DskUnripeBananaInfluence ----

void DskUnripeBananaInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectBool(kBlockEffect));
  DeclareParam(influenceClass, new ParamObjectBool(kManaEffect));
  DeclareParam(influenceClass, new ParamObjectInt(kBlockMultiplier));
}

bool DskUnripeBananaInfluence::Acts(const DskInfluenceExecution& execution) {
  DskDungeon* arena = ArenaOf(execution.controller);
  DskCharacterDungeonComponent* piles = PilesOf(FindHero(arena, execution.linkedCharacterId));
  // Shared by BeginExecute and DecodeExecution, so both sides act under the same conditions: a
  // ready arena, the end of the heroes' turn and mana left unspent.
  return arena && arena->IsArenaReady() && execution.phase == PHASE_HEROES_TURN_END && piles && piles->mana > 0;
}

void DskUnripeBananaInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  // Remembered for ExecuteStep, which ends at once when there is nothing to show.
  acting_ = Acts(execution);
  if (!acting_) return;
  presentationTimer_.Set(kPresentationTime);
  NotifyUsed();
  DskDungeon* arena = ArenaOf(execution.controller);
  TriggerOwnerEffects(arena);
  DskCharacterObj* hero = FindHero(arena, GetLinkedCharacterId());
  // The effects have already started by now; without authority over the hero the failure is
  // reported and no block is queued.
  if (!hero || !hero->authoritative) {
    return Vyr::Fail<void>("UnripeBananaInfluence -> Local character nullptr or not owned");
  }
  // With 3 mana left and the default multiplier of 4 this queues 12 block. The mana is only read,
  // not spent.
  QueueBlock(hero, PilesOf(hero)->mana * GetParamInt(kBlockMultiplier, 4), GetParamBool(kBlockEffect, true));
}

bool DskUnripeBananaInfluence::ExecuteStep(const DskInfluenceStep& step) {
  return !acting_ || presentationTimer_.CountDown(step.frameTime);
}

void DskUnripeBananaInfluence::DecodeExecution(Vyr::File*, const DskInfluenceExecution& execution) {
  if (!Acts(execution)) return;
  NotifyUsed();
  TriggerOwnerEffects(ArenaOf(execution.controller));
}

// ---- DskArmageddonInfluence ----

void DskArmageddonInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kDamage));
  DeclareParam(influenceClass, new ParamObjectString(kMeteorEffect));
  DeclareParam(influenceClass, new ParamObjectInt(kMeteorFallTime));
}

bool DskArmageddonInfluence::ShouldBeRemoved(DskDungeon* arena) {
  // A spent counter alone does not end it. BeginExecute sets elapsed_ to 0 and ExecuteStep raises
  // it, so the storm is under way before the influence can go.
  if (GetCounter() == 0 && elapsed_ >= 0.5f) return true;
  return DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

void DskArmageddonInfluence::Tick(IDskRunningBattle* controller) {
  // At 1, the next end of the monsters' turn brings the storm, so the influence lights up as a
  // warning.
  if (GetCounter() == 1) SetActive(true);
  DskInfluenceInstanceBase::Tick(controller);
}

void DskArmageddonInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  elapsed_ = 0.0f;
  if (execution.phase != PHASE_MONSTERS_TURN_END) return;
  // Counted down before the test, so a counter of 3 storms at the third end of the monsters' turn.
  SetCounter(GetCounter() - 1);
  NotifyUsed();
  if (GetCounter() <= 0) Storm(ArenaOf(execution.controller), execution.linkedCharacterId);
}

bool DskArmageddonInfluence::ExecuteStep(const DskInfluenceStep& step) {
  if (step.phase != PHASE_MONSTERS_TURN_END) return true;
  elapsed_ += step.frameTime;
  // The phase is held for the length of the storm once the counter is spent, and otherwise just
  // long enough to show the countdown.
  return elapsed_ >= (GetCounter() > 0 ? kPresentationTime : kStormTime);
}

void DskArmageddonInfluence::EncodeExecution(Vyr::File* stream, const DskInfluenceExecution&) {
  WriteI32(stream, GetCounter());
}

void DskArmageddonInfluence::DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) {
  int32_t counter = 0;
  // Read before the phase is looked at, because EncodeExecution writes the counter for every
  // phase.
  if (!ReadI32(stream, counter)) return;
  // Takes the sender's counter instead of counting down here, so the two cannot drift apart.
  SetCounter(counter);
  if (execution.phase != PHASE_MONSTERS_TURN_END) return;
  NotifyUsed();
  if (counter < 1) Storm(ArenaOf(execution.controller), execution.linkedCharacterId);
}

int32_t DskArmageddonInfluence::Storm(DskDungeon* arena, uint32_t seed) {
  if (!arena) return 0;
  // BeginExecute and DecodeExecution pass the same linked id as seed, so with the same monsters
  // each machine shuffles and times the storm alike. This holds only while the engine is called
  // equally often and in the same order everywhere; one extra call shifts all later values.
  Vyr::RandomEngine engine(seed);
  std::vector<DskMonsterObj*> monsters = LivingMonsters(arena);
  Vyr::Shuffle(engine, monsters.begin(), monsters.end());
  // Four or five meteors, but no more than there are living monsters: three monsters get three,
  // and none gets none.
  const size_t meteors = std::min<size_t>(monsters.size(), 4u + (engine.Next() & 1u));

  // Stays null when no effect has the configured name; the meteors are then not drawn, but the
  // damage is still queued.
  DskActionFXBase* effect = nullptr;
  if (DskInfluenceClass* cls = GetInfluenceClass()) {
    std::vector<std::vector<DskActionFXBase*>> lists;
    for (auto group : {DskInfluenceClass::EFFECTS_ON_OWNER, DskInfluenceClass::EFFECTS_ON_TARGET,
                       DskInfluenceClass::EFFECTS_TOWARDS_TARGET})
      lists.emplace_back(cls->Effects(group).Members().begin(), cls->Effects(group).Members().end());
    effect = DskActionFX::FindEffectByName(lists, GetParamString(kMeteorEffect, "Meteor"));
  }

  // Held to what the 16-bit hit amount can carry; a negative setting becomes 0.
  const uint32_t damage = static_cast<uint32_t>(std::clamp(GetParamInt(kDamage, 10), 0, 0xFFFF));
  const uint32_t fallTime = static_cast<uint32_t>(std::max(0, GetParamInt(kMeteorFallTime, 800)));
  auto queueHit = [&](DskMonsterObj* monster, uint32_t at) {
    // Every machine works out all the hits but queues only those on monsters it has authority
    // over.
    if (!monster->authoritative) return;
    DskInfluenceSupport::QueueMonsterHit(monster, static_cast<uint16_t>(damage), 0, GetLinkedCharacterId(), kMeteorSwoosh, at,
                                         kMeteorHitMs);
  };

  std::vector<DskMonsterObj*> hit;
  uint32_t delay = 0;
  for (size_t i = 0; i < meteors; ++i) {
    // Each meteor falls where one of the shuffled monsters stands, and can reach others nearby.
    const float x = monsters[i]->x, y = monsters[i]->y;
    if (effect) DskActionFX::SpawnCopyAt(effect, arena, x, y, float(delay) / 1000.0f);
    for (DskMonsterObj* monster : LivingMonsters(arena)) {
      const float dx = monster->x - x, dy = monster->y - y;
      // Compares squared distances, which needs no root; a monster exactly at the reach is still
      // hit.
      if (dx * dx + dy * dy > kMeteorReach * kMeteorReach) continue;
      // Where meteors overlap, a monster takes only the first hit.
      if (std::find(hit.begin(), hit.end(), monster) != hit.end()) continue;
      hit.push_back(monster);
      // With a fall time of 800 and no delay yet, the hit lands 810 to 850 ms after the present
      // clock. The random part is drawn before queueHit looks at authority, so machines stay in
      // step.
      queueHit(monster, arena->battleClock + fallTime + delay + 10u + engine.Next() % 41u);
    }
    // The next meteor follows 500 to 1200 ms later. Nothing is added after the last one, so delay
    // still holds its start for the sweep below.
    if (i + 1 < meteors) delay += 500u + engine.Next() % 701u;
  }
  // Monsters that no meteor reached are hit together with the last one, so the storm strikes every
  // living monster and the meteors decide only when.
  for (DskMonsterObj* monster : LivingMonsters(arena))
    if (std::find(hit.begin(), hit.end(), monster) == hit.end()) queueHit(monster, arena->battleClock + fallTime + delay);
  return static_cast<int32_t>(meteors);
}
