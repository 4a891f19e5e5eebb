#pragma once
// Small services of the battle screen: the window that shows the cards of one of a hero's piles,
// and the card context of a card in a hand.
#include <cstdint>

#include "engine/core/ref_obj.h"
#include "game/rules/content/card_context.h"

class CardWidget;
class DskCardInstance;
class DskCardsFrame;
class DskCharacterDungeonComponent;
class DskDungeon;

namespace DskBattleGUIUtils {

enum PileOrder : int32_t { ORDER_KEEP = 0, ORDER_REVERSED = 1, ORDER_SHUFFLED = 2 };

// Opens a card list window over the battle with the cards of `pile` of the hero's component, in
// pile order, reversed or shuffled with the shared generator. The window is handed to the game-wide
// overlay when there is one.
Vyr::StrongRef<DskCardsFrame> GetPileContent(uint8_t pile, DskCharacterDungeonComponent* component, int32_t order);

// The context of `card` on the board: its parameter block and class, and the hero's figure when
// the component still has one.
DskCardContext MakeCardContext(DskCardInstance* card, DskDungeon* board, DskCharacterDungeonComponent* component);

// A hand card's playable look: whether it may be dragged, and its blue glow on or off.
void ShowPlayable(CardWidget* widget, bool draggable, bool lit);

}  // namespace DskBattleGUIUtils
