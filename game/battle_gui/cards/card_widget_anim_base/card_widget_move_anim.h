/*
 * Moves a card from start to destination: the base class advances progress, and Apply turns it
 * into a new position target.
 */
#pragma once
#include "engine/core/geometry.h"
#include "game/battle_gui/cards/card_widget.h"
#include "game/battle_gui/cards/card_widget_anim_base/card_widget_anim_base.h"

class CardWidgetMoveAnim : public CardWidgetAnimBase {
  VYR_DECLARE_CLASS(CardWidgetMoveAnim)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  using CardWidgetAnimBase::CardWidgetAnimBase;
  int Apply(CardWidget& owner, float elapsed) override;

  Vyr::Point2D<float> start{0, 0}, destination{0, 0};
};
