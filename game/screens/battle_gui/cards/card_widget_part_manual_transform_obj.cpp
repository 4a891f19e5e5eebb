/*
 * Adds one fixed transform on top of whatever the placement already holds: offsets and rotation
 * are summed, scales multiplied and colours combined. Because it builds on the existing values,
 * several transforms can act on the same part.
 */
#include "game/screens/battle_gui/cards/card_widget_part_manual_transform_obj.h"

#include <algorithm>

#include "engine/core/geometry.h"
#include "engine/core/property.h"

using Vyr::Color;
using Vyr::GetSetMemberProp;

namespace {

uint8_t Channel(uint32_t colour, int shift) { return static_cast<uint8_t>(colour >> shift); }

}  // namespace

VYR_CLASS(CardWidgetPartManualTransformObj, CardWidgetPartMultiTransformObj)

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

void CardWidgetPartManualTransformObj::ApplyToPart(float, float, CardPartPlacement& placement) {
  placement.offsetX += offset.x;
  placement.offsetY += offset.y;
  placement.rotation += rotation;
  placement.scaleX *= scale.x;
  placement.scaleY *= scale.y;
  placement.multiplyColour = Color::Modulate(Color(placement.multiplyColour), Color(multiplyColour)).argb;
  // The alpha of the added colour is its strength. The default alpha of 0 adds nothing, while 0xFF
  // adds the channels in full, so 200 on top of 100 makes 300 and is cut to 255.
  const float strength = static_cast<float>(Channel(addColour, 24)) / 255.0f;
  uint32_t added = 0xFF000000u;
  for (int shift : {16, 8, 0}) {
    const int sum = Channel(placement.addColour, shift) + static_cast<int>(Channel(addColour, shift) * strength);
    // Without the limit a sum above 255 would spill into the next channel. The strength is already
    // worked into the channels, so the result's alpha stays at 0xFF.
    added |= static_cast<uint32_t>(std::min(255, sum)) << shift;
  }
  placement.addColour = added;
}
