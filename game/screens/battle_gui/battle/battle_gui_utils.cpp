/*
 * Gathers what the rules need to know about a hand card from whichever of card, board and hero
 * component exist, and sets a card widget's drag permission together with its glow.
 */
#include "game/screens/battle_gui/battle/battle_gui_utils.h"

#include "engine/core/ref_obj.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/screens/battle_gui/cards/card_effects.h"
#include "game/screens/battle_gui/cards/card_set_widget.h"
#include "game/screens/battle_gui/cards/card_widget_common_properties.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"

namespace DskBattleGUIUtils {

DskCardContext MakeCardContext(DskCardInstance* card, DskDungeon* board, DskCharacterDungeonComponent* component) {
  DskCardContext context;
  context.dungeon = board;
  // A null card leaves the parameter pointer and class at their defaults. Otherwise params points
  // at the card's own block, so the context must not outlive the card.
  if (card) {
    context.params = &card->Params();
    context.cardClass = card->GetCardClass();
  }
  if (component) context.character = component->GetCharacterObj();
  return context;
}

void ShowPlayable(CardWidget* widget, bool draggable, bool lit) {
  if (CardWidgetCommonProperties* common = GetCommonProperties(widget)) common->draggable = draggable;
  if (lit)
    DskCardEffects::EnableGlow(widget, 0);
  else
    DskCardEffects::DisableGlow(widget, 0);
}

}  // namespace DskBattleGUIUtils
