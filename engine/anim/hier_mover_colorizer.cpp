/*
 * Lays a flash colour and a tint over the parts of a hierarchy outside pass 0. Update advances two
 * clocks, Apply turns them into one strength and writes both colours into the draw records, and
 * the base's kill step ends the mover. Apply changes no state, so repeated passes of a frame
 * agree.
 */
#include "engine/anim/hier_mover_colorizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/anim/hier_body_part.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/anim/hier_movers.h"
#include "engine/core/object_serializator.h"

namespace Vyr {

using namespace HierMoversShared;

namespace {
RefObj* CreateColorizer() { return new HierMoverColorizer(3.0f); }
}  // namespace

VYR_IMPLEMENT_CLASS(HierMoverColorizer, "HierMoverColorizer", nullptr, &CreateColorizer, nullptr, nullptr,
                    VYR_BASE(HierMoverColorizer, HierMover))

HierMoverColorizer::HierMoverColorizer(float lifetime) : lifetime(lifetime) {
  // A lifetime of 3 gives a kill speed of 1/3, so the weight runs out after three seconds. A
  // negative one leaves the kill speed at -1, and only Kill ends the mover.
  if (lifetime == 0.0f)
    dead = 1;
  else if (lifetime > 0.0f)
    kill_speed = 1.0f / lifetime;
}

void HierMoverColorizer::Update(float dt) {
  progress = std::min(1.0f, progress + dt);
  elapsed += dt;
  HierMover::Update(dt);
}

void HierMoverColorizer::Apply(float, HierDrawList& records, HierHierarchyInstance* instance) {
  float k = 1.0f;
  // With lifetime 3, k is 0.25 after 0.25 seconds and 0.5 after 2.5. A negative lifetime skips
  // this and keeps k at 1, without a fade-in.
  if (lifetime >= 0.0f) {
    // Held to 0..1: past its lifetime (the frame before it is removed) the tint is gone.
    k = std::clamp(std::min(lifetime - elapsed, 1.0f) * progress, 0.0f, 1.0f);
  }
  const Color f = flash_color;
  const auto channel = [k](uint8_t c) { return static_cast<uint32_t>(static_cast<float>(c) * k); };
  const uint32_t alpha = static_cast<uint32_t>(static_cast<float>(f.a()) * k + (1.0f - k) * 255.0f);
  const Color flash((std::min(alpha, 255u) << 24) | (std::min(channel(f.r()), 255u) << 16) |
                    (std::min(channel(f.g()), 255u) << 8) | std::min(channel(f.b()), 255u));
  for (HierDrawRecord& record : records) {
    const HierBodyPart* part = PartOfRecord(instance, record);
    if (!part || part->m_RenderPass == 0) continue;
    record.flash_color = flash;
    // Replaces the record's colour instead of multiplying it, so whatever an earlier mover put
    // there is lost.
    record.color = color;
  }
}

bool HierMoverColorizer::Serialize(ObjectSerializator* s) {
  if (!HierMover::Serialize(s) || !SerializeColor(s, color) || !SerializeColor(s, flash_color) ||
      !SerializeFiniteFloats(s, {&progress, &elapsed, &lifetime}))
    return false;
  if (s->IsLoading()) {
    progress = std::clamp(progress, 0.0f, 1.0f);
    elapsed = std::max(elapsed, 0.0f);
  }
  return true;
}

}  // namespace Vyr
