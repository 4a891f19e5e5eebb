/*
 * Holds the references and screen positions that one hero's card flow works with, and tells
 * whether cards are still queued.
 */
#include "game/battle_gui/battle/battle_card_flow.h"

#include "game/battle/character_dungeon_component.h"
#include "game/battle_gui/battle/battle_gui.h"
#include "game/battle_gui/cards/card_hand.h"
#include "game/battle_gui/cards/card_widget.h"

DskBattleGUICardAnimations::DskBattleGUICardAnimations(DskBattleGUI* screen, CardHand* hand,
                                                       DskCharacterDungeonComponent* component)
    : screen_(screen), hand_(hand), component_(component) {}

// The queued widget references are released here, where card_widget.h is included; the flow's own
// header only forward-declares CardWidget.
DskBattleGUICardAnimations::~DskBattleGUICardAnimations() = default;

int DskBattleGUICardAnimations::ProcessCardEvent(Vyr::VyrEvent*) { return 1; }

void DskBattleGUICardAnimations::Update(float) {}

bool DskBattleGUICardAnimations::IsIdle() const {
  // Looks only at queues that hold cards, so a timer that has not run out does not by itself keep
  // the flow busy.
  return drawQueue_.empty() && returnQueue_.empty() && newCards_.empty() && deferredShow_.empty();
}

void DskBattleGUICardAnimations::SetHandRect(float x, float y, float width, float height) {
  handX_ = x;
  handY_ = y;
  handWidth_ = width;
  handHeight_ = height;
}

void DskBattleGUICardAnimations::SetPileCentres(float drawX, float drawY, float discardX, float discardY) {
  drawPileX_ = drawX;
  drawPileY_ = drawY;
  discardPileX_ = discardX;
  discardPileY_ = discardY;
}
