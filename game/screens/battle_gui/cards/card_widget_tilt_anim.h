#pragma once
// Tilts out to the maximum at half way and back.
#include "game/screens/battle_gui/cards/card_widget.h"
#include "game/screens/battle_gui/cards/card_widget_anim_base.h"

class CardWidgetTiltAnim : public CardWidgetAnimBase {
  VYR_DECLARE_CLASS(CardWidgetTiltAnim)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  using CardWidgetAnimBase::CardWidgetAnimBase;
  int Apply(CardWidget& owner, float elapsed) override;

  float startTilt = 0;
  float maxTilt = 0.03125f;
};
