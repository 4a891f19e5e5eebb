#include "game/screens/battle_gui/battle/battle_gui_utils.h"

#include <algorithm>
#include <vector>

#include "engine/core/ref_obj.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/root.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/screens/battle_gui/cards/card_effects.h"
#include "game/screens/battle_gui/cards/card_set_widget.h"
#include "game/screens/battle_gui/cards/card_widget_binding.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/screens/common/cards_frame.h"
#include "game/screens/battle_gui/widgets/screen_edges.h"

namespace DskBattleGUIUtils {

namespace {

constexpr const char* kSettingsFile = "frames\\cards\\card_window_default_settings.vyr";

}  // namespace

Vyr::StrongRef<DskCardsFrame> GetPileContent(uint8_t pile, DskCharacterDungeonComponent* component, int32_t order) {
  std::vector<DskCardInstance*> cards;
  if (component) cards = component->Pile(pile);
  switch (order) {
    case ORDER_KEEP:
      break;
    case ORDER_REVERSED:
      std::reverse(cards.begin(), cards.end());
      break;
    case ORDER_SHUFFLED:
      std::shuffle(cards.begin(), cards.end(), Vyr::VisualRandomEngine());
      break;
    default:
      Vyr::Log(Vyr::LOG_ERROR, "DskBattleGUIUtils::GetPileContent -> invalid order (%d)", int(order));
      break;
  }

  Vyr::StrongRef<DskCardsFrame> frame(new DskCardsFrame("Cards"));
  frame->LoadSettings(kSettingsFile);
  if (pile == PILE_DRAW)
    frame->SetTitle("draw_pile", true);
  else if (pile == PILE_DISCARD)
    frame->SetTitle("discard_pile", true);
  else
    frame->SetTitle("Unexpected pile to be shown", false);
  frame->CenterOnScreen();

  // The shown numbers include the battle's modifiers.
  DskDungeon* board = DskDungeon::GetCurrentArena();
  if (component && !cards.empty() && board) {
    for (DskCardInstance* card : cards) {
      if (!card) continue;
      DskCardClass* cls = card->GetCardClass();
      if (cls) cls->PrepareCardBlocks(DskCardClass::ON_PLAY, MakeCardContext(card, board, component), 1);
    }
  }

  frame->AddCard(cards);
  frame->UpdateWidget(0, {0, 0, 0});
  if (IDskCommonScreen* common = GetDskScreenEdges().CommonScreen.Get()) common->InsertElement(frame.Get());
  return frame;
}

DskCardContext MakeCardContext(DskCardInstance* card, DskDungeon* board, DskCharacterDungeonComponent* component) {
  DskCardContext context;
  context.dungeon = board;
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
