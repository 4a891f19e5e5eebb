/*
 * Keeps one switch per part and lets ApplyToPart of the derived class see only the parts that are
 * on.
 */
#include "game/screens/battle_gui/cards/card_widget_part_multi_transform_obj.h"

#include "engine/core/property.h"

VYR_CLASS(CardWidgetPartMultiTransformObj, CardPartTransformObj)

void CardWidgetPartMultiTransformObj::SetPartAffected(int32_t part, bool affected) {
  // The range check guards the array index: part 2 is entry 0 and part 9 is entry 7.
  if (part >= kFirstPart && part <= kLastPart) parts_[static_cast<size_t>(part - kFirstPart)] = affected;
}

bool CardWidgetPartMultiTransformObj::IsPartAffected(int32_t part) const {
  return part >= kFirstPart && part <= kLastPart && parts_[static_cast<size_t>(part - kFirstPart)];
}

void CardWidgetPartMultiTransformObj::Apply(float x, float y, int32_t part, int32_t, CardPartPlacement& placement) {
  if (IsPartAffected(part)) ApplyToPart(x, y, placement);
}
