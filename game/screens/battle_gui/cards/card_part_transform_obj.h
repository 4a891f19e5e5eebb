#pragma once
// The base of the objects of the "Element Transformations" group; each also places card parts.
#include "engine/core/object.h"
#include "game/screens/battle_gui/cards/card_renderer.h"

class CardPartTransformObj : public Vyr::Object {
  VYR_DECLARE_CLASS(CardPartTransformObj)
 public:
  using Object::Object;
  virtual CardPartTransform& AsPartTransform() = 0;
};
