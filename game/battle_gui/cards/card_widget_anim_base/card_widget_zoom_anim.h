/*
 * Changes a card's zoom from startZoom to endZoom; with both left at their default, the zoom
 * target stays at 1.
 */
#pragma once
#include "game/battle_gui/cards/card_widget.h"
#include "game/battle_gui/cards/card_widget_anim_base/card_widget_anim_base.h"

class CardWidgetZoomAnim : public CardWidgetAnimBase {
  VYR_DECLARE_CLASS(CardWidgetZoomAnim)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  using CardWidgetAnimBase::CardWidgetAnimBase;
  int Apply(CardWidget& owner, float elapsed) override;

  float startZoom = 1.0f;
  float endZoom = 1.0f;
};
