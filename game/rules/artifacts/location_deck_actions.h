#pragma once
// The deck as the location actions see it: its cards, whether a card is still in it and the floor's
// rarity weights; and what the actions that change the deck at once share.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/rules/run/card_pool.h"
#include "game/rules/run/location_action_type.h"

namespace DskLocationActions {

// The rarity weights of the hero's floor less every rarity ranked below `minRank`.
DskRarityWeights FloorWeights(DskCharacterInstanceBase* hero, int32_t minRank);

// Whether the card is still a member of the hero's "Cards" group.
bool HasCard(DskCharacterInstanceBase* hero, const DskCardInstance* card);

// The card instances of the hero's "Cards" group, in group order.
std::vector<DskCardInstance*> GetDeckCards(DskCharacterInstanceBase* hero);

namespace LocationDeckActionsShared {

// An option entry holding `object` (none by default), both of its flags set.
DskLocationOptionObject Shown(Vyr::Object* object = nullptr);

// The number of leading cards whose rank is at most `rank`.
size_t LeadingUpTo(const std::vector<DskCardInstance*>& cards, int32_t rank, int32_t (*rankOf)(const DskCardInstance*));

}  // namespace LocationDeckActionsShared

}  // namespace DskLocationActions
