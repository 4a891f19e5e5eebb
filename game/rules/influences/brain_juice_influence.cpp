/*
 * Adds up the mana the linked hero loses and turns it into draw requests. The sum in collected_ is
 * paid out either by Tick, while cards are drawn immediately, or by BeginExecute at turn start,
 * and both set it to zero so the same mana is not paid twice. BeginExecute also keeps the paid
 * amount in granted_ for EncodeExecution, and DecodeExecution repeats the grant from that amount
 * on the receiving side.
 */
#include "game/rules/influences/brain_juice_influence.h"

#include "engine/storage/file.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/content_bounds.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/card_influence_support.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/influences/resource_influences.h"
#include "game/rules/influences/running_battle.h"

using namespace DskInfluenceSupport;
using namespace DskResourceInfluencesShared;

namespace {
constexpr const char* kExtraCardsPerMana = "ExtraCardsPerMana";
}  // namespace

VYR_CLASS(DskBrainJuiceInfluence, DskInfluenceInstanceBase)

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
    // Only losses of the linked hero's mana count. The difference is negative for a loss, so
    // subtracting it adds: a change of -2 raises collected_ by 2.
    if (changed->index == DskCharacterDungeonComponent::PARAM_MANA && changed->difference < 0 && hero &&
        hero->id == GetLinkedCharacterId())
      collected_ -= changed->difference;
  }
  return DskInfluenceInstanceBase::ProcessEvent(event);
}

void DskBrainJuiceInfluence::Grant(DskDungeon* arena, int32_t mana) {
  // One factor is widened first, so the product cannot wrap. If the parameter times the counter
  // gives 2 and 3 mana were collected, 6 goes to Amount.
  const int32_t cards =
      DskContentBounds::Amount(int64_t(ParamTimesCounter(kExtraCardsPerMana, 0)) * mana, GetInfluenceClassName(), "cards");
  if (!arena || cards <= 0) return;
  for (DskCharacterObj* hero : arena->GetCharacters()) {
    // Each machine asks only for the heroes it is authoritative for. BeginExecute and
    // DecodeExecution can therefore both call Grant without a second request for the same hero.
    if (!hero->authoritative || !BonusReaches(this, hero)) continue;
    DskEventDrawCards draw(this, hero->id, cards);
    SendEventToParents(&draw);
  }
}

void DskBrainJuiceInfluence::Tick(IDskRunningBattle* controller) {
  DskInfluenceInstanceBase::Tick(controller);
  // With immediate draw off, the mana stays in collected_ and waits for the turn start.
  if (collected_ <= 0 || !IsExecutedLocally() || !DskInfluenceSupport::IsImmediateDraw(controller)) return;
  Grant(ArenaOf(controller), collected_);
  NotifyUsed();
  collected_ = 0;
}

void DskBrainJuiceInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  presentationTimer_.Set(0.0f);
  // Reset on every execution, so a turn start without collected mana encodes 0, which
  // DecodeExecution ignores, and not the amount of an earlier turn.
  granted_ = 0;
  if (execution.phase != PHASE_TURN_START || collected_ <= 0) return;
  DskDungeon* arena = ArenaOf(execution.controller);
  granted_ = collected_;
  // Emptied before the grant, so mana lost while the draws are handled starts a new sum and is not
  // wiped.
  collected_ = 0;
  Grant(arena, granted_);
  TriggerOwnerEffects(arena);
  NotifyUsed();
  presentationTimer_.Set(kPresentationTime);
}

void DskBrainJuiceInfluence::EncodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) {
  // The phase test must stay the same as in DecodeExecution; otherwise one side would read an
  // amount the other never wrote.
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
