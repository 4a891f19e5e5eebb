#include "game/rules/presentation/rotate_mover.h"

#include <cmath>

#include "engine/anim/hier_hierarchy.h"
#include "engine/anim/hier_hierarchy_instance.h"

namespace {
Vyr::RefObj* CreateRotate() { return new DskRotateMover; }
}  // namespace

VYR_IMPLEMENT_CLASS(DskRotateMover, "DskRotateMover", nullptr, &CreateRotate, nullptr, nullptr,
                    VYR_BASE(DskRotateMover, Vyr::HierMover))

DskRotateMover::DskRotateMover(float duration_, uint8_t rot_, bool clockwise_, float delay)
    : duration(duration_), elapsed(-delay), rot(rot_), clockwise(clockwise_) {}

void DskRotateMover::Update(float dt) {
  // A delayed mover counts its delay down; one that waits for its turn does not age.
  if (elapsed < 0.0f || started) elapsed += dt;
  EmwMoverFrame::StepWeight(*this, dt);
}

void DskRotateMover::Apply(float dt, Vyr::HierDrawList&, Vyr::HierHierarchyInstance* instance) {
  if (elapsed < 0.0f || dt <= 0.0f || !instance) return;
  // One rotation at a time: a mover that has not started waits while another has.
  for (Vyr::HierMover* mover = instance->GetFirstMover(); mover; mover = mover->GetNext()) {
    auto* other = mover != this ? Vyr::Cast<DskRotateMover>(mover) : nullptr;
    if (other && other->started) {
      if (!started) return;
      break;
    }
  }
  started = true;
  if (!startCaptured) {
    startDir = instance->GetCurrentDir();
    startCaptured = true;
  }
  const Vyr::HierHierarchy* hierarchy = instance->GetHierarchy();
  const int32_t n = hierarchy ? hierarchy->direction_count : 0;
  if (n <= 0) {
    dead = 1;
    return;
  }
  // The end is taken before the turn is worked out: a duration of 0 ends without dividing by it.
  if (elapsed >= duration) {
    instance->SetCurrentDir(startDir);
    dead = 1;
    elapsed = duration;
    return;
  }
  float s = (clockwise ? 1.0f : -1.0f) * static_cast<float>(rot) * elapsed / duration;
  if (s < 0.0f) s += static_cast<float>(n) * std::trunc(1.0f - s / static_cast<float>(n));
  const int32_t steps = static_cast<int32_t>(std::trunc(s)) % 256;
  instance->SetCurrentDir(static_cast<uint8_t>((startDir + steps) % n));
}
