#include "game/screens/battle_gui/cards/card_part_transforms.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/easing.h"
#include "engine/core/property.h"
#include "engine/render/render_state.h"

using Vyr::Color;
using Vyr::GetSetMemberProp;

void CardWidgetPartManualTransformObj::RegisterProperties(Vyr::CppClass* cls) {
  using M = CardWidgetPartManualTransformObj;
  Vyr::AddMemberField(cls, "Offset", &M::offset);
  Vyr::AddMemberField(cls, "Scale", &M::scale);
  Vyr::AddMemberField(cls, "Rotation", &M::rotation);
  cls->AddValueProperty(new GetSetMemberProp<M, Color>(
      "Multiply Color", 0, [](M& m) { return Color(m.multiplyColour); },
      [](M& m, const Color& c) { m.multiplyColour = c.argb; }));
  cls->AddValueProperty(new GetSetMemberProp<M, Color>(
      "Add Color", 0, [](M& m) { return Color(m.addColour); }, [](M& m, const Color& c) { m.addColour = c.argb; }));
}

void CardWidgetPartExplodeObj::RegisterProperties(Vyr::CppClass* cls) {
  using E = CardWidgetPartExplodeObj;
  Vyr::AddMemberField(cls, "Distance", &E::distance);
  Vyr::AddMemberField(cls, "Speed", &E::speed);
  Vyr::AddMemberField(cls, "Reversed", &E::reversed);
  Vyr::AddMemberField(cls, "Repeat", &E::repeat);
}

namespace {

uint8_t Channel(uint32_t colour, int shift) { return static_cast<uint8_t>(colour >> shift); }

}  // namespace

VYR_CLASS(CardWidgetPartMultiTransformObj, CardPartTransformObj)
VYR_CLASS(CardWidgetPartManualTransformObj, CardWidgetPartMultiTransformObj)
VYR_CLASS(CardWidgetPartExplodeObj, CardWidgetPartMultiTransformObj)

void CardWidgetPartMultiTransformObj::SetPartAffected(int32_t part, bool affected) {
  if (part >= kFirstPart && part <= kLastPart) parts_[static_cast<size_t>(part - kFirstPart)] = affected;
}

bool CardWidgetPartMultiTransformObj::IsPartAffected(int32_t part) const {
  return part >= kFirstPart && part <= kLastPart && parts_[static_cast<size_t>(part - kFirstPart)];
}

void CardWidgetPartMultiTransformObj::Apply(float x, float y, int32_t part, int32_t, CardPartPlacement& placement) {
  if (IsPartAffected(part)) ApplyToPart(x, y, placement);
}

void CardWidgetPartManualTransformObj::ApplyToPart(float, float, CardPartPlacement& placement) {
  placement.offsetX += offset.x;
  placement.offsetY += offset.y;
  placement.rotation += rotation;
  placement.scaleX *= scale.x;
  placement.scaleY *= scale.y;
  placement.multiplyColour = Color::Modulate(Color(placement.multiplyColour), Color(multiplyColour)).argb;
  const float strength = static_cast<float>(Channel(addColour, 24)) / 255.0f;
  uint32_t added = 0xFF000000u;
  for (int shift : {16, 8, 0}) {
    const int sum = Channel(placement.addColour, shift) + static_cast<int>(Channel(addColour, shift) * strength);
    added |= static_cast<uint32_t>(std::min(255, sum)) << shift;
  }
  placement.addColour = added;
}

int CardWidgetPartExplodeObj::Update(Vyr::VyrTime elapsed) {
  progress += elapsed * speed;
  if (progress >= 1.0f) {
    progress = 1.0f;
    if (repeat) {
      progress = 0;
      reversed = !reversed;
    }
  }
  return 1;
}

void CardWidgetPartExplodeObj::ApplyToPart(float x, float y, CardPartPlacement& placement) {
  const float p = reversed ? 1.0f - progress : progress;
  const float travel = Vyr::EaseBackInOut(p) * distance;
  const float length = std::sqrt(x * x + y * y);
  const float dx = length != 0 ? x / length : x, dy = length != 0 ? y / length : y;
  placement.offsetX += dx * travel;
  placement.offsetY += dy * travel;
  const float growth = 1.0f + 0.75f * Vyr::EaseInOutQuad(p);
  placement.scaleX *= growth;
  placement.scaleY *= growth;
}
