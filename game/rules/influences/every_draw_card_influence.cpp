/*
 * Counts the cards a hero draws and gives an extra card each time the count runs out. ProcessEvent
 * does the work whenever a card moves from the draw pile to the hand. BeginExecute and
 * DecodeExecution only keep currentPhase_ up to date, which the extra-cards option needs to tell
 * which draws count.
 */
#include "game/rules/influences/every_draw_card_influence.h"

#include <vector>

#include "engine/core/log_fail.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_support.h"

using namespace DskInfluenceSupport;

namespace {
constexpr const char* kCounter = "Counter";
constexpr const char* kCardId = "Card id";
constexpr const char* kOnlyExtraCards = "Only extra cards";
}  // namespace

VYR_CLASS(DskEveryDrawCardInfluence, DskInfluenceInstanceBase)

void DskEveryDrawCardInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kCounter));
  DeclareParam(influenceClass, new ParamObjectString(kCardId));
  DeclareParam(influenceClass, new ParamObjectBool(kOnlyExtraCards));
}

void DskEveryDrawCardInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  currentPhase_ = execution.phase;
}

void DskEveryDrawCardInfluence::EncodeExecution(Vyr::File* stream, const DskInfluenceExecution&) {
  WriteI32(stream, currentPhase_);
}

void DskEveryDrawCardInfluence::DecodeExecution(Vyr::File* stream, const DskInfluenceExecution&) {
  int32_t phase = 0;
  // A record that is too short leaves the known phase unchanged.
  if (ReadI32(stream, phase)) currentPhase_ = phase;
}

int DskEveryDrawCardInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind == &DskEventCardMoved::kKind) {
    auto* moved = static_cast<DskEventCardMoved*>(event);
    auto* piles = Vyr::Cast<DskCharacterDungeonComponent>(moved->sender);
    DskCharacterObj* hero = piles ? piles->GetCharacterObj() : nullptr;
    // With the option on, a draw counts only while the recorded phase is PHASE_TURN_START; with it
    // off, draws count in any phase.
    const bool counts = !GetParamBool(kOnlyExtraCards, false) || currentPhase_ == PHASE_TURN_START;
    if (moved->from == PILE_DRAW && moved->to == PILE_HAND && hero && hero->id == GetLinkedCharacterId() && counts) {
      if (GetCounter() > 0) TriggerOwnerEffects(DskDungeon::GetCurrentArena());
      NotifyUsed();
      // Machines without authority over the hero show the effects but leave the counter and the
      // card alone, so the card is given once.
      if (hero->authoritative) {
        SetCounter(GetCounter() - 1);
        if (GetCounter() < 1) {
          // Starting from 3, draws take the counter to 2, 1 and 0, so the third draw refills it
          // and gives the card. Refilling comes first, so a card move raised while the card is
          // being given meets the full counter and not the spent one.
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
  // Only the first choice is used; if the lookup finds no card, the hand stays as it is although
  // the counter has been refilled.
  if (!choices.empty()) DskInfluenceSupport::AddCardToHand(hero, PILE_HAND, choices.front().Get());
}
