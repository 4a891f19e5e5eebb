#pragma once
// Takes the card's web away; a card without one has nothing to animate and the animation skips.
#include <string>

#include "game/screens/battle_gui/cards/card_widget.h"
#include "game/screens/battle_gui/cards/card_widget_anim_base.h"

class DskCardWebWidget;

class CardWidgetWebDisappearAnim : public CardWidgetAnimBase {
  VYR_DECLARE_CLASS(CardWidgetWebDisappearAnim)
 public:
  explicit CardWidgetWebDisappearAnim(std::string name = "unnamed");
  int Apply(CardWidget& owner, float elapsed) override;
  DskCardWebWidget* GetOverlay() const;

  Vyr::WeakRef overlay;
  bool lookedUp = false;
};
