/*
 * Keeps the elements of one facing as a single owned child list, group 0 of the object tree. The
 * constructor connects the list to the group before anything is inserted; insertion, saving and
 * enumeration then all work on that same list, whose order is the draw order.
 */
#include "engine/anim/hier_direction.h"

#include <algorithm>
#include <cstdint>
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

namespace {
constexpr uint32_t kOwnedSerialized = IDynGroup::FLAG_HOLDS_REFERENCES | IDynGroup::FLAG_SERIALIZED;
}  // namespace

VYR_CLASS(HierDirection, Object, IDuplicatable)
VYR_BUILDABLE_FROM_STREAMS(HierDirection)

HierDirection::HierDirection(std::string name) : DynGroupHelper<Object>(std::move(name)) {
  SetGroupCount(1);
  elements_.flags = kOwnedSerialized;
  SetGroup(0, &elements_);
}

// The group is emptied here, while elements_ is still alive: members are destroyed before the base
// destructor runs, so the base could no longer reach the list.
HierDirection::~HierDirection() { RemoveAllGroups(true); }

const std::vector<HierElement*>& HierDirection::Elements() const { return elements_.Members(); }

bool HierDirection::Serialize(ObjectSerializator* s) {
  HandOverMembersBackToFront(*this, s);
  return true;
}

void HierDirection::AddElement(HierElement* element) { InsertObject(element, 0, 1); }

}  // namespace Vyr
