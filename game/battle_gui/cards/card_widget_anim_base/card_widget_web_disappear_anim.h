#pragma once
#include <string>

#include "engine/core/geometry.h"
#include "game/battle_gui/cards/card_widget.h"
#include "game/battle_gui/cards/card_widget_anim_base/card_widget_anim_base.h"

class DskCardWebWidget;

// Takes the card's web away; a card without one has nothing to animate and the animation skips.
class CardWidgetWebDisappearAnim : public CardWidgetAnimBase {
  VYR_DECLARE_CLASS(CardWidgetWebDisappearAnim)
 public:
  explicit CardWidgetWebDisappearAnim(std::string name = "unnamed");
  int Apply(CardWidget& owner, float elapsed) override;
  DskCardWebWidget* GetOverlay() const;

  Vyr::WeakRef overlay;
  bool lookedUp = false;
};
