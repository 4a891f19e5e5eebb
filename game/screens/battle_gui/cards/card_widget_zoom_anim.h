#pragma once
// Zooms the card from the start zoom to the end zoom, easing in and out.
#include "game/screens/battle_gui/cards/card_widget.h"
#include "game/screens/battle_gui/cards/card_widget_anim_base.h"

class CardWidgetZoomAnim : public CardWidgetAnimBase {
  VYR_DECLARE_CLASS(CardWidgetZoomAnim)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  using CardWidgetAnimBase::CardWidgetAnimBase;
  int Apply(CardWidget& owner, float elapsed) override;

  float startZoom = 1.0f;
  float endZoom = 1.0f;
};
