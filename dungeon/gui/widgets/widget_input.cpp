/*
 * Gives the program one pointer object, created on first use. Its position reads as zero only
 * while a root exists and reports blocked input; the object's own blocked flag plays no part.
 */
#include "dungeon/gui/widgets/widget_input.h"

#include "engine/storage/root.h"

OrvWidgetInput& OrvWidgetInput::Get() {
  static OrvWidgetInput input;
  return input;
}

Vyr::Point2D<float> OrvWidgetInput::GetPointerOffset() const {
  Vyr::Root* root = Vyr::Root::Instance();
  if (root && root->GetInputState().blocked) return {0, 0};
  return pointer;
}
