#include "engine/anim/hier_renderers.h"

#include "engine/anim/hier_hierarchy_instance.h"

namespace Vyr {

namespace {
RefObj* CreateIdleMover() { return new HierMoverIdle; }
}  // namespace

VYR_IMPLEMENT_CLASS(HierMoverIdle, "HierMoverIdle", nullptr, &CreateIdleMover, nullptr, nullptr,
                    VYR_BASE(HierMoverIdle, HierMover))
VYR_IMPLEMENT_CLASS(HierRenderer, "HierRenderer", nullptr, nullptr, nullptr, nullptr)
VYR_IMPLEMENT_CLASS(HierCrumbleRenderer, "HierCrumbleRenderer", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(HierCrumbleRenderer, HierRenderer))

void HierMoverIdle::Update(float dt) {
  HierMover::Update(dt);
  time += speed * dt;
}

void HierRenderer::Occupy(HierHierarchyInstance* instance) {
  if (!instance) return;
  if (!selfHeld_) {
    AddRef();
    selfHeld_ = true;
  }
  if (HierRenderer* previous = instance->GetRenderer(); previous && previous != this) previous->Finish();
  instance->SetRenderer(this);
}

void HierRenderer::Finish() {
  if (!selfHeld_) return;
  selfHeld_ = false;
  Release();
}

void HierCrumbleRenderer::InitEx(HierHierarchyInstance* target, float px, float py) {
  if (!instance) instance = target;
  x = px;
  y = py;
  Occupy(instance);
}

bool HierCrumbleRenderer::Update(float dt) {
  time += dt;
  return finishedPieces < pieceCount;
}

}  // namespace Vyr
