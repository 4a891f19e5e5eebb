/*
 * Keeps a private copy of an element's outline, which the instance's getters then serve to its
 * polygon emitters.
 */
#include "engine/anim/hier_mp_particle_instance.h"

#include <algorithm>

#include "engine/anim/hier_element_p_effect_mp.h"
#include "engine/anim/hier_body_type.h"
#include "engine/anim/hier_hierarchy.h"
#include "engine/anim/hier_state.h"
#include "engine/anim/hierarchy_manager.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/anim/hier_poly_group.h"
#include "engine/anim/hier_polygon.h"
#include "engine/core/class_registry.h"
#include "engine/core/property.h"
#include "engine/fx/effect_manager.h"
#include "engine/fx/fx_record.h"
#include "engine/fx/effect_element.h"
#include "engine/fx/particle_effect.h"
#include "engine/fx/polygon_emitter.h"
#include "engine/render/render_state.h"
#include "engine/storage/stream_serializator.h"

namespace Vyr {

VYR_IMPLEMENT_CLASS(HierMPParticleInstance, "HierMPParticleInstance", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(HierMPParticleInstance, EffectInstanceBase),
                    VYR_BASE(HierMPParticleInstance, IPolyProvider))

void HierMPParticleInstance::Fill(const HierElementPEffectMP& element, const std::vector<Point2D<float>>& from) {
  // Bounds and perimeter come from the element but the points from the second argument, so the
  // caller must pass the two that belong together. The mode is not touched.
  boundsMax = element.m_BoundsMax;
  boundsMin = element.m_BoundsMin;
  perimeter = element.m_Perimeter;
  // Assigning reuses the vector's capacity from the last fill. The source must not be this
  // instance's own points, since a vector cannot be assigned from its own range.
  points.assign(from.begin(), from.end());
}

}  // namespace Vyr
