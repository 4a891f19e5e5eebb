#pragma once
// The window that shows the cards of one of a hero's piles over the battle, opened from the battle
// screen through its "show pile" edge.
#include <cstdint>

#include "engine/core/ref_obj.h"

class DskCardsFrame;
class DskCharacterDungeonComponent;

namespace DskPileViewer {

enum PileOrder : int32_t { ORDER_KEEP = 0, ORDER_REVERSED = 1, ORDER_SHUFFLED = 2 };

// Opens a card list window over the battle with the cards of `pile` of the hero's component, in
// pile order, reversed or shuffled with the shared generator. The window is handed to the game-wide
// overlay when there is one.
Vyr::StrongRef<DskCardsFrame> GetPileContent(uint8_t pile, DskCharacterDungeonComponent* component, int32_t order);

// The pile as the player asks for it: the draw pile shuffled and closed again with Z, the discard
// pile newest first and closed with X, any other pile as it lies.
void ShowPile(int32_t pile, DskCharacterDungeonComponent* component);

}  // namespace DskPileViewer
