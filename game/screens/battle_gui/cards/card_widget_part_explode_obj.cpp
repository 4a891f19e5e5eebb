/*
 * Update advances one progress shared by the affected parts, and ApplyToPart turns it into an
 * offset and a growth for each part from its own position. Without repeat the progress stays at 1
 * and the parts hold their final placement.
 */
#include "game/screens/battle_gui/cards/card_widget_part_explode_obj.h"

#include <cmath>

#include "engine/anim/easing.h"
#include "engine/core/property.h"

VYR_CLASS(CardWidgetPartExplodeObj, CardWidgetPartMultiTransformObj)

void CardWidgetPartExplodeObj::RegisterProperties(Vyr::CppClass* cls) {
  using E = CardWidgetPartExplodeObj;
  Vyr::AddMemberField(cls, "Distance", &E::distance);
  Vyr::AddMemberField(cls, "Speed", &E::speed);
  Vyr::AddMemberField(cls, "Reversed", &E::reversed);
  Vyr::AddMemberField(cls, "Repeat", &E::repeat);
}

int CardWidgetPartExplodeObj::Update(Vyr::VyrTime elapsed) {
  progress += elapsed * speed;
  if (progress >= 1.0f) {
    progress = 1.0f;
    if (repeat) {
      // Flipping the direction together with the reset avoids a jump: progress 1 forwards and
      // progress 0 reversed both give p = 1.
      progress = 0;
      reversed = !reversed;
    }
  }
  return 1;
}

void CardWidgetPartExplodeObj::ApplyToPart(float x, float y, CardPartPlacement& placement) {
  const float p = reversed ? 1.0f - progress : progress;
  const float travel = Vyr::EaseBackInOut(p) * distance;
  // A part exactly at the centre has no direction, so it keeps 0,0 and only grows instead of
  // dividing by zero.
  const float length = std::sqrt(x * x + y * y);
  const float dx = length != 0 ? x / length : x, dy = length != 0 ? y / length : y;
  placement.offsetX += dx * travel;
  placement.offsetY += dy * travel;
  // At p = 1 the part is 1.75 times its size.
  const float growth = 1.0f + 0.75f * Vyr::EaseInOutQuad(p);
  placement.scaleX *= growth;
  placement.scaleY *= growth;
}
