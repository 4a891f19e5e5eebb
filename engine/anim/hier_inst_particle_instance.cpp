/*
 * Answers a polygon emitter's questions about its outline by passing them on to the container.
 * Without a container every getter falls back to one shared empty outline, so callers need no
 * special case. The getters return references, not copies.
 */
#include "engine/anim/hier_inst_particle_instance.h"

#include <algorithm>

#include "engine/anim/hier_attached_effects.h"
#include "engine/anim/hier_body_type.h"
#include "engine/anim/hier_hierarchy.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/anim/hier_polygon.h"
#include "engine/anim/hier_state.h"
#include "engine/anim/hierarchy_manager.h"
#include "engine/core/log_sink.h"
#include "engine/fx/effect_manager.h"
#include "engine/fx/polygon_emitter.h"
#include "engine/storage/stream_serializator.h"

namespace Vyr {

namespace {
// What a provider without a container answers.
struct NoOutline {
  std::vector<Point2D<float>> points;
  float perimeter = 0.0f;
  // The same corner HierOutlineBounds gives for an outline without points.
  Point2D<float> corner{-1.0f, -1.0f};
  int32_t mode = 0;
};

// A function static, because the getters hand out references into it that must stay valid after
// they return. All instances share it, so nothing may write to it.
NoOutline& None() {
  static NoOutline none;
  return none;
}
}  // namespace

VYR_IMPLEMENT_CLASS(HierInstParticleInstance, "HierInstParticleInstance", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(HierInstParticleInstance, EffectInstanceBase),
                    VYR_BASE(HierInstParticleInstance, IPolyProvider))

const std::vector<Point2D<float>>& HierInstParticleInstance::GetPolygon() {
  return container ? container->GetPoints() : None().points;
}

// The container returns a pointer here, which must not be null once a container is set.
const float& HierInstParticleInstance::GetPerimeter() {
  return container ? *container->GetPerimeter() : None().perimeter;
}

const Point2D<float>& HierInstParticleInstance::GetBoundsMin() {
  return container ? *container->GetMin() : None().corner;
}

const Point2D<float>& HierInstParticleInstance::GetBoundsMax() {
  return container ? *container->GetMax() : None().corner;
}

const int32_t& HierInstParticleInstance::GetPolygonType() { return container ? *container->GetMode() : None().mode; }

}  // namespace Vyr
