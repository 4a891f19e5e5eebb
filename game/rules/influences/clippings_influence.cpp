/*
 * At turn start, counts the hero's cards of one name over a range of piles and grants a resource
 * influence in proportion. BeginExecute first makes sure that there are matching cards and that
 * the resource influence is known. Only an authoritative hero receives the gift, while the use
 * notice and the effects follow either way.
 */
#include "game/rules/influences/clippings_influence.h"

#include <cstdint>
#include <string>

#include "engine/core/log_sink.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/content_bounds.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/influence_manager.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/influences/resource_influences.h"

using namespace DskInfluenceSupport;
using namespace DskResourceInfluencesShared;

namespace {
constexpr const char* kCardId = "Card id";
constexpr const char* kGainedInfluence = "Gained Influence";
}  // namespace

VYR_CLASS(DskClippingsInfluence, DskInfluenceInstanceBase)

void DskClippingsInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectString(kCardId));
  DeclareParam(influenceClass, new ParamObjectString(kGainedInfluence));
}

bool DskClippingsInfluence::ShouldBeRemoved(DskDungeon* arena) {
  // At counter 0 the gift would be multiplied down to nothing, so the influence ends. A negative
  // counter does not meet this test and is left to the base rule.
  return GetCounter() == 0 || DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

void DskClippingsInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  DskDungeon* arena = ArenaOf(execution.controller);
  DskCharacterObj* hero = FindHero(arena, GetLinkedCharacterId());
  DskCharacterDungeonComponent* piles = PilesOf(hero);
  if (execution.phase != PHASE_TURN_START || !piles) return;
  const std::string cardId = GetParamString(kCardId, "card_097_tkr");
  int32_t cards = 0;
  // Runs from PILE_HAND up to, but not including, PILE_VOID, so the order of the pile constants
  // decides which cards count.
  for (uint8_t pile = PILE_HAND; pile < PILE_VOID; ++pile)
    for (DskCardInstance* card : piles->Pile(pile))
      if (DskCardClass* cls = card->GetCardClass(); cls && cls->GetName() == cardId) ++cards;
  if (cards == 0) return;
  const std::string gained = GetParamString(kGainedInfluence, "screws");
  DskInfluenceManager* manager = DskInfluenceManager::Instance();
  // Checked before the gift, so an unknown name in the data ends in a warning and not in effects
  // with nothing behind them.
  if (!manager || !manager->FindByName(gained.c_str())) {
    Vyr::Log(Vyr::LOG_WARNING, "DskClippingsInfluence::BeginExecute -> Influence %s not found", gained.c_str());
    return;
  }
  // With 4 matching cards and counter 2 the amount asked for is 8. The product is formed in 64
  // bits so that it cannot wrap before Amount bounds it.
  if (hero->authoritative)
    GiveResource(arena, hero, gained,
                 DskContentBounds::Amount(int64_t(cards) * GetCounter(), GetInfluenceClassName(), "resource"));
  NotifyUsed();
  TriggerOwnerEffects(arena);
}
