/*
 * Bobs the parts of a figure up and down around its standing legs and tints them. Update advances
 * a clock scaled by speed, and Apply derives each offset from that clock, not from its own dt.
 * Parts of pass 0 stay in place and only have their alpha scaled.
 */
#include "engine/anim/hier_mover_idle.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/anim/hier_body_part.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/anim/hier_movers.h"
#include "engine/core/object_serializator.h"

namespace Vyr {

using namespace HierMoversShared;

namespace {
RefObj* CreateIdle() { return new HierMoverIdle(1.0f); }
// A pair that every idle mover writes and reads back; nothing else uses it.
float idleSharedPair[2] = {0.0f, 0.0f};
}  // namespace

VYR_IMPLEMENT_CLASS(HierMoverIdle, "HierMoverIdle", nullptr, &CreateIdle, nullptr, nullptr,
                    VYR_BASE(HierMoverIdle, HierMover))

void HierMoverIdle::Update(float dt) {
  HierMover::Update(dt);
  time += dt * speed;
}

void HierMoverIdle::Apply(float, HierDrawList& records, HierHierarchyInstance* instance) {
  // Eases the bob out while the mover is being killed: weight 0.5 still gives 0.75 of the height.
  const float e = EaseFactor();
  float lift = 0.0f;
  // The first part with "legs" anywhere in its name sets the lift that is added to all moving
  // parts. Its own bob and the lift cancel out. With equal frequencies and amplitudes of 4 for the
  // body and 1 for the legs, the body peaks at 3. Without such a part the lift stays 0.
  for (const HierDrawRecord& record : records) {
    const HierBodyPart* part = PartOfRecord(instance, record);
    if (part && part->GetName().find("legs") != std::string::npos) {
      lift = std::fabs(std::sin(part->m_BobFrequency * time)) * e * part->m_BobAmplitude;
      break;
    }
  }
  for (HierDrawRecord& record : records) {
    const HierBodyPart* part = PartOfRecord(instance, record);
    if (!part) continue;
    if (part->m_RenderPass != 0) {
      record.y = record.y - std::fabs(std::sin(part->m_BobFrequency * time)) * e * part->m_BobAmplitude + lift;
      record.color = Color::Modulate(color, record.color);
    } else {
      const uint32_t alpha = (static_cast<uint32_t>(record.color.a()) * color.a()) / 256;
      record.color = Color((record.color.argb & 0x00FFFFFFu) | (alpha << 24));
    }
  }
}

bool HierMoverIdle::Serialize(ObjectSerializator* s) {
  return HierMover::Serialize(s) &&
         SerializeFiniteFloats(s, {&time, &speed, &idleSharedPair[0], &idleSharedPair[1]}) &&
         SerializeColor(s, color) && SerializeColor(s, spare_color);
}

}  // namespace Vyr
