#pragma once
// Small services of the battle screen: the card context of a card in a hand and its playable look.
#include <cstdint>

#include "engine/core/ref_obj.h"
#include "game/rules/content/card_context.h"

class CardWidget;
class DskCardInstance;
class DskCharacterDungeonComponent;
class DskDungeon;

namespace DskBattleGUIUtils {

// The context of `card` on the board: its parameter block and class, and the hero's figure when
// the component still has one.
DskCardContext MakeCardContext(DskCardInstance* card, DskDungeon* board, DskCharacterDungeonComponent* component);

// A hand card's playable look: whether it may be dragged, and its blue glow on or off.
void ShowPlayable(CardWidget* widget, bool draggable, bool lit);

}  // namespace DskBattleGUIUtils
