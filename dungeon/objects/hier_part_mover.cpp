/*
 * Pushes named body parts out and back in one smooth swing. Update advances the elapsed time, and
 * Apply turns it into a single strength shared by the listed parts, which scales their offsets.
 */
#include "dungeon/objects/hier_part_mover.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/anim/hier_body_part.h"
#include "engine/app/app_hooks.h"

using EmwMoverFrame::BodyPartOf;

namespace {
Vyr::RefObj* CreateHierPart() { return new EmwHierPartMover; }
}  // namespace

VYR_IMPLEMENT_CLASS(EmwHierPartMover, "EmwHierPartMover", nullptr, &CreateHierPart, nullptr, nullptr,
                    VYR_BASE(EmwHierPartMover, Vyr::HierMover))

void EmwHierPartMover::Update(float dt) { EmwMoverFrame::StepElapsed(*this, elapsed, duration, dt); }

void EmwHierPartMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) {
  if (entries.empty()) return;
  // A duration of 0 or less counts as finished, which leaves the parts in place instead of
  // dividing by zero.
  const float t = duration > 0.0f ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
  // Folds time into a there-and-back curve: t = 0 gives 0, t = 0.5 gives the full offset, t = 1
  // gives 0 again.
  const float s = Vyr::EaseInOutQuad(1.0f - std::fabs(2.0f * t - 1.0f));
  for (Vyr::HierDrawRecord& record : records) {
    const Vyr::HierBodyPart* part = BodyPartOf(record, instance);
    if (!part) continue;
    // If a name is listed twice, only its first entry counts.
    const auto entry = std::find_if(entries.begin(), entries.end(),
                                    [&](const Entry& e) { return e.name == part->GetName(); });
    if (entry == entries.end()) continue;
    record.x += s * entry->offset.x;
    record.y += s * entry->offset.y;
  }
}
