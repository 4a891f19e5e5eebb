/*
 * Makes each part outside pass 0 hop by its own frequency, phase and amplitude, on a clock that
 * Update advances and Apply only reads.
 */
#include "engine/anim/hier_mover_walk.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/hier_body_part.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/anim/hier_movers.h"
#include "engine/core/object_serializator.h"

namespace Vyr {

using namespace HierMoversShared;

namespace {
RefObj* CreateWalk() { return new HierMoverWalk(); }
}  // namespace

VYR_IMPLEMENT_CLASS(HierMoverWalk, "HierMoverWalk", nullptr, &CreateWalk, nullptr, nullptr,
                    VYR_BASE(HierMoverWalk, HierMover))

void HierMoverWalk::Update(float dt) {
  HierMover::Update(dt);
  time += dt * speed;
}

void HierMoverWalk::Apply(float, HierDrawList& records, HierHierarchyInstance* instance) {
  const float e = EaseFactor();
  for (HierDrawRecord& record : records) {
    const HierBodyPart* part = PartOfRecord(instance, record);
    if (!part || part->m_RenderPass == 0) continue;
    // The absolute value keeps a part from sinking below its rest position and gives two hops per
    // sine period. A sine of -0.5, an ease of 0.75 and an amplitude of 6 raise the part by 2.25.
    record.y -= std::fabs(std::sin(time * part->m_BobFrequency + part->m_BobPhase)) * e * part->m_BobAmplitude;
  }
}

bool HierMoverWalk::Serialize(ObjectSerializator* s) {
  return HierMover::Serialize(s) && SerializeFiniteFloats(s, {&time, &speed});
}

}  // namespace Vyr
