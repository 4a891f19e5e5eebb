/*
 * Draws a figure by handing each record to its own element instance, with no state kept between
 * calls. List order is therefore drawing order.
 */
#include "engine/anim/hier_char_renderer.h"

#include <algorithm>

#include "engine/anim/hier_body_part.h"
#include "engine/anim/hier_body_part_ref_point.h"
#include "engine/anim/hier_body_type.h"
#include "engine/anim/hier_hierarchy.h"
#include "engine/anim/hier_state.h"
#include "engine/anim/hierarchy_manager.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/core/class_registry.h"
#include "engine/core/log_sink.h"
#include "engine/fx/particle_emitter.h"
#include "engine/render/texture.h"

namespace Vyr {

VYR_IMPLEMENT_CLASS(HierCharRenderer, "HierCharRenderer", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(HierCharRenderer, HierRenderer))

void HierCharRenderer::Render(float dt, HierDrawList& records, HierHierarchyInstance* instance, Texture* texture,
                              int32_t, float, float) {
  // Records are passed by reference, so an element works on the caller's list and not on a copy.
  // The pass and position arguments play no part here.
  for (HierDrawRecord& record : records)
    if (record.element) record.element->Render(dt, texture, instance, record);
}

}  // namespace Vyr
