#pragma once
// Moves the card from the start position to the destination, easing in and out.
#include "game/screens/battle_gui/cards/card_widget.h"
#include "game/screens/battle_gui/cards/card_widget_anim_base.h"

class CardWidgetMoveAnim : public CardWidgetAnimBase {
  VYR_DECLARE_CLASS(CardWidgetMoveAnim)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  using CardWidgetAnimBase::CardWidgetAnimBase;
  int Apply(CardWidget& owner, float elapsed) override;

  Vyr::Point2D<float> start{0, 0}, destination{0, 0};
};
