#pragma once
// A request of a card block to add cards to a hero's piles, as the card-add filters see it: who
// plays which card, and the cards still to be added, which a filter may drop.
#include <vector>

#include "engine/core/object.h"
#include "game/content/card_context.h"

class DskCardInstance;

struct DskCardAddRequest {
  DskCardContext context;
  std::vector<Vyr::StrongRef<DskCardInstance>> cards;
};
