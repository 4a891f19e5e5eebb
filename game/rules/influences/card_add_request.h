#pragma once
// A request to add cards to a hero's piles, as the card-add filters see it: who plays which card
// (the context names the played card by its id; an influence's own request has none), the hero that
// receives the cards, and the cards still to be added, which a filter may drop or replace.
#include <vector>

#include "engine/core/object.h"
#include "game/rules/content/card_context.h"

class DskCardInstance;
class DskCharacterObj;

struct DskCardAddRequest {
  DskCardContext context;
  DskCharacterObj* receiver = nullptr;
  std::vector<Vyr::StrongRef<DskCardInstance>> cards;
};
