#pragma once
// The base of the objects of the "Properties" group.
#include "engine/core/object.h"

class CardWidgetProperties : public Vyr::Object {
  VYR_DECLARE_CLASS(CardWidgetProperties)
 public:
  using Object::Object;
};
