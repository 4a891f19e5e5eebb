#pragma once
// Brings the web over the card: makes the overlay on its first update (the second web look for
// cards drawn without the attack, influence and skill frames) and drives its appearance.
#include <string>

#include "game/screens/battle_gui/cards/card_widget.h"
#include "game/screens/battle_gui/cards/card_widget_anim_base.h"

class DskCardWebWidget;

class CardWidgetWebAppearAnim : public CardWidgetAnimBase {
  VYR_DECLARE_CLASS(CardWidgetWebAppearAnim)
 public:
  explicit CardWidgetWebAppearAnim(std::string name = "unnamed");
  int Apply(CardWidget& owner, float elapsed) override;
  DskCardWebWidget* GetOverlay() const;

  // Held weakly: the card's add-on group owns the overlay.
  Vyr::WeakRef overlay;
};
