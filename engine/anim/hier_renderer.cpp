/*
 * Moves a renderer into an instance's slot and manages the one reference the renderer holds on
 * itself, with selfHeld_ pairing Occupy's AddRef with Finish's Release.
 */
#include "engine/anim/hier_renderer.h"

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

VYR_IMPLEMENT_CLASS(HierRenderer, "HierRenderer", nullptr, nullptr, nullptr, nullptr, VYR_BASE(HierRenderer, RefObj))

void HierRenderer::Occupy(HierHierarchyInstance* instance) {
  if (!instance) return;
  // Occupying again takes no second reference, since Finish gives back just one.
  if (!selfHeld_) {
    AddRef();
    selfHeld_ = true;
  }
  if (HierRenderer* previous = instance->GetRenderer(); previous && previous != this) previous->Finish();
  instance->SetRenderer(this);
}

void HierRenderer::Finish() {
  if (!selfHeld_) return;
  // Cleared before Release, which may destroy this object.
  selfHeld_ = false;
  Release();
}

}  // namespace Vyr
