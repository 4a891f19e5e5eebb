#pragma once
// The base class of what updates and draws, and the child list that draws back to front.
#include "engine/core/class_registry.h"

namespace Vyr {

// The base of everything that updates and draws: layers, scenes, screens and widgets.
class AppObject : public DynGroupHelper<Object> {
  VYR_DECLARE_CLASS(AppObject)
 public:
  explicit AppObject(std::string name = std::string()) : DynGroupHelper<Object>(std::move(name)) {}
  // Draws the object; the base draws nothing.
  virtual int Render(VyrTime elapsed) { return 1; }
};

// A list group of app objects: front members are updated first and drawn last (on top).
class AppObjectList : public StdListDynGroup<AppObject> {
 public:
  explicit AppObjectList(uint32_t groupFlags) { flags = groupFlags; }
  // Renders from the back to the front; each member is held while it draws.
  int Render(VyrTime elapsed);
};

}  // namespace Vyr
