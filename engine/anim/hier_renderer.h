#pragma once
// A renderer that replaces an instance's normal drawing while it occupies the instance's slot. The
// slot holds it weakly; an occupying renderer keeps itself alive and lets go once it has finished.
#include <cstdint>

#include "engine/anim/hier_element.h"

namespace Vyr {

class HierHierarchyInstance;
class Texture;

class HierRenderer : public RefObj {
  VYR_DECLARE_CLASS(HierRenderer)
 public:
  // Draws the records of one pass.
  virtual void Render(float dt, HierDrawList& records, HierHierarchyInstance* instance, Texture* texture,
                      int32_t pass, float x, float y) {}
  // Advances the renderer once per instance update; false once it has finished.
  virtual bool Update(float dt) { return false; }
  // Given to an instance: a renderer that wants the visible sprite records gets them through InitEx,
  // any other one is attached.
  virtual void Attach(HierHierarchyInstance* instance) {}
  virtual bool InitEx(HierDrawList& records, HierHierarchyInstance* instance) { return true; }
  virtual bool WantsSpriteList() { return false; }
  // Takes the instance's slot and the renderer's own reference.
  void Occupy(HierHierarchyInstance* instance);
  // Drops the renderer's own reference (the instance has emptied its slot).
  void Finish();

 private:
  bool selfHeld_ = false;
};

}  // namespace Vyr
