/*
 * Picks an influence controller for its callers: the one the given arena returns, or, for a null
 * arena, whatever CurrentInfluences() gives.
 */
#include "game/rules/influences/mana_exchange_influences.h"

#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/influence_manager.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/influences/card_influence_support.h"

using namespace DskInfluenceSupport;

namespace DskManaExchangeInfluencesShared {

DskInfluenceController* InfluencesOf(DskDungeon* arena) {
  // CurrentInfluences() is not tried when an arena was given.
  return arena ? arena->GetInfluenceController() : CurrentInfluences();
}

}  // namespace DskManaExchangeInfluencesShared
