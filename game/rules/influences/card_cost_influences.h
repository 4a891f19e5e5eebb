#pragma once
// What several influences that change the mana cost of their hero's cards share (each has a header
// of its own in this folder): the card type they read and the type check of a card.
#include <cstdint>

#include "game/rules/influences/influence_hooks.h"

class DskCardInstance;

namespace DskCardCostInfluencesShared {

constexpr const char* kCardType = "Card type";
bool HasClassType(DskCardInstance* card, uint8_t type);

}  // namespace DskCardCostInfluencesShared
