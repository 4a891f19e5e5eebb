/*
 * Sets the cost of random hand cards to 0 at the turn start and adds the noted amounts back when
 * the heroes' turn ends. Each execution first handles timing and effects, then changes cards only
 * where IsExecutedLocally holds. mayAct_ is decided at the end of the monsters' turn and used up
 * at the next turn start. changedCards_ links the two halves: MakeCardsFree fills it and
 * RestoreCosts empties it.
 */
#include "game/rules/influences/kielbasa_influence.h"

#include <algorithm>

#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "engine/storage/random_engine.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/influences/turn_phase_influences.h"

using namespace DskInfluenceSupport;
using namespace DskTurnPhaseInfluencesShared;

namespace {
constexpr const char* kPermanent = "Permanent";
constexpr const char* kNeedsInfluence = "Needs influence";
}  // namespace

VYR_CLASS(DskKielbasaInfluence, DskInfluenceInstanceBase)

void DskKielbasaInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectBool(kPermanent));
  DeclareParam(influenceClass, new ParamObjectBool(kNeedsInfluence));
  DeclareParam(influenceClass, new ParamObjectString(kInfluenceName));
}

bool DskKielbasaInfluence::ShowsCounter() { return GetParamBool(kPermanent, false); }

bool DskKielbasaInfluence::ShouldBeRemoved(DskDungeon* arena) {
  // A temporary instance leaves by this test only after the turn-end execution, the one that
  // restores costs, and once its presentation time has run out.
  if (!GetParamBool(kPermanent, false) && lastPhase_ == PHASE_HEROES_TURN_END && presentationTimer_.IsDone())
    return true;
  return DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

void DskKielbasaInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  lastPhase_ = execution.phase;
  presentationTimer_.Set(0.0f);
  DskDungeon* arena = ArenaOf(execution.controller);
  if (execution.phase == PHASE_MONSTERS_TURN_END) {
    DskInfluenceController* influences = arena ? arena->GetInfluenceController() : nullptr;
    // With "Needs influence" the hero must hold the named influence at this moment; gaining or
    // losing it before the turn start changes nothing.
    mayAct_ = !GetParamBool(kNeedsInfluence, false) ||
              (influences && influences->FindCharacterInfluence(GetParamString(kInfluenceName, "tired"),
                                                                execution.linkedCharacterId));
  } else if (execution.phase == PHASE_TURN_START) {
    // Leaves before MakeCardsFree, so a refused turn changes no card. The initial true of mayAct_
    // lets a first turn start act without an earlier check.
    if (!mayAct_) return;
    TriggerOwnerEffects(arena);
    NotifyUsed();
    presentationTimer_.Set(kPresentationTime);
    mayAct_ = false;
  }
  if (!GetParamBool(kPermanent, false) && execution.phase == PHASE_HEROES_TURN_END)
    presentationTimer_.Set(kPresentationTime);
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
  // With counter 3 and two costly cards, both become free and the third pass returns early. The
  // list is rebuilt on each pass, and a card already set to 0 no longer qualifies.
  for (int32_t i = 0; i < GetCounter(); ++i) {
    std::vector<DskCardInstance*> costly;
    for (DskCardInstance* card : piles->Pile(PILE_HAND))
      if (card->Params().ReadChannel(DskCardParams::kCostChannel) > 0) costly.push_back(card);
    if (costly.empty()) return;
    // The empty check above also keeps this modulo from dividing by zero.
    DskCardInstance* chosen = costly[Vyr::SharedRandomEngine().Next() % costly.size()];
    const int16_t cost = chosen->Params().ReadChannel(DskCardParams::kCostChannel);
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
    // Adding instead of overwriting keeps changes made during the turn: a card of cost 3, freed
    // and then raised to 1, ends at 4.
    const int32_t restored = std::max(0, card->Params().ReadChannel(DskCardParams::kCostChannel) + cost);
    card->Params().WriteChannel(DskCardParams::kCostChannel, static_cast<int16_t>(std::min(restored, 32767)));
  }
  // Cleared even when cards were missing, so a later turn end does not add the same costs again.
  changedCards_.clear();
}
