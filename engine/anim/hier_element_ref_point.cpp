/*
 * Adds no data to the base element; its instance inherits the Render and Update that do nothing
 * and the sprite id -1, so the point can be listed and placed without showing anything.
 */
#include "engine/anim/hier_element_ref_point.h"

#include <algorithm>
#include <utility>

#include "engine/anim/hier_body_part.h"
#include "engine/anim/hier_body_part_ref_point.h"
#include "engine/anim/hier_body_type.h"
#include "engine/anim/hier_hierarchy.h"
#include "engine/anim/hier_state.h"
#include "engine/anim/hierarchy_manager.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/core/class_registry.h"
#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "engine/core/property.h"
#include "engine/core/saturate.h"
#include "engine/fx/perlin_noise.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"

namespace Vyr {

using namespace HierElementShared;

VYR_CLASS(HierElementRefPoint, HierElement)
VYR_BUILDABLE_FROM_STREAMS(HierElementRefPoint)

HierElementRefPoint::HierElementRefPoint(std::string name) : HierElement(std::move(name)) {}

// The version byte has no fields after it, but it is part of the stream: leaving it out would
// shift everything read next.
bool HierElementRefPoint::Serialize(ObjectSerializator* s) { return HierElement::Serialize(s) && Version1(s); }

HierElementInstance* HierElementRefPoint::CreateInstance() { return new HierRefPointInstance(this); }

}  // namespace Vyr
