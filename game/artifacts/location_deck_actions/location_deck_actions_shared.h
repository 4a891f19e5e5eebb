#pragma once
#include "game/artifacts/location_actions.h"
#include "game/run/card_pool.h"

class DskCardInstance;

namespace DskLocationActions {

// The rarity weights of the hero's floor less every rarity ranked below `minRank`.
DskRarityWeights FloorWeights(DskCharacterInstanceBase* hero, int32_t minRank);

// Whether the card is still a member of the hero's "Cards" group.
bool HasCard(DskCharacterInstanceBase* hero, const DskCardInstance* card);

}  // namespace DskLocationActions
