/*
 * Turns a pile of cards into a list window: the pointers are copied, put in the wanted order,
 * prepared with the battle's numbers and then added to a new frame. ShowPile picks order and
 * shortcut by pile and leaves the rest to GetPileContent, which also hands the window to the
 * common screen.
 */
#include "game/screens/common/pile_viewer.h"

#include <algorithm>
#include <vector>

#include "engine/storage/random_engine.h"
#include "engine/storage/root.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/screens/battle_gui/battle/battle_gui_utils.h"
#include "game/screens/battle_gui/widgets/screen_edges.h"
#include "game/screens/common/cards_frame.h"

namespace DskPileViewer {

namespace {

constexpr const char* kSettingsFile = "frames\\cards\\card_window_default_settings.vyr";
// The keys that also open the two piles close their windows again.
constexpr int32_t kKeyX = 0x58, kKeyZ = 0x5A;

}  // namespace

// The order is applied to a local list, so the hero's pile keeps its own. A null component gives
// an empty window, and an unknown order is logged and leaves the cards as they lie.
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
      Vyr::Log(Vyr::LOG_ERROR, "DskPileViewer::GetPileContent -> invalid order (%d)", int(order));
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
    // This comes before AddCard, so the frame receives cards whose numbers are already prepared.
    // Without a current arena the step is skipped and the cards are still listed.
    for (DskCardInstance* card : cards) {
      if (!card) continue;
      DskCardClass* cls = card->GetCardClass();
      if (cls) cls->PrepareCardBlocks(DskCardClass::ON_PLAY, DskBattleGUIUtils::MakeCardContext(card, board, component), 1);
    }
  }

  frame->AddCard(cards);
  frame->UpdateWidget(0, {0, 0, 0});
  if (IDskCommonScreen* common = GetDskScreenEdges().CommonScreen.Get()) common->InsertElement(frame.Get());
  return frame;
}

// Draw and discard are tested first as they have their own order and key; any other index must be
// below kPileCount. A negative or too large number opens nothing.
void ShowPile(int32_t pile, DskCharacterDungeonComponent* component) {
  if (pile == PILE_DRAW) {
    if (auto frame = GetPileContent(PILE_DRAW, component, ORDER_SHUFFLED)) frame->AddCloseShortcut(kKeyZ, "Z");
  } else if (pile == PILE_DISCARD) {
    if (auto frame = GetPileContent(PILE_DISCARD, component, ORDER_REVERSED)) frame->AddCloseShortcut(kKeyX, "X");
  } else if (pile >= 0 && pile < DskCharacterDungeonComponent::kPileCount) {
    GetPileContent(static_cast<uint8_t>(pile), component, ORDER_KEEP);
  }
}

}  // namespace DskPileViewer
