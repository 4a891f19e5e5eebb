/*
 * Stores how a group of body parts may turn, as a constraint and its parameter, and exposes the
 * constraint as an editable property. The parameter travels in the stream but is not registered as
 * a property.
 */
#include "engine/anim/hier_body_type.h"

#include <vector>

#include "engine/anim/hier_char_renderer.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/anim/hier_renderer.h"
#include "engine/core/property.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/basic_serializator.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/missing_resources.h"
#include "engine/storage/pac_file.h"
#include "engine/storage/root.h"
#include "engine/storage/save_file.h"
#include "engine/storage/serializator.h"
#include "engine/storage/vector_file.h"

namespace Vyr {

VYR_CLASS(HierBodyType, Object)
VYR_BUILDABLE_FROM_STREAMS(HierBodyType)

void HierBodyType::RegisterProperties(CppClass* cls) {
  cls->AddValueProperty(new GetSetMemberProp<HierBodyType, int8_t>(
      "Rotation Constraint", 0, [](HierBodyType& b) { return b.rotation_constraint; },
      [](HierBodyType& b, const int8_t& v) { b.rotation_constraint = v; }));
}

bool HierBodyType::Serialize(ObjectSerializator* s) {
  // Serves both directions: it is written as 1 when saving and replaced by the stream's byte when
  // loading, where another value is refused before any field is touched.
  uint8_t version = 1;
  if (!s->SerializeBytes(&version, 1) || version != 1) return false;
  return s->SerializeBytes(&rotation_constraint, 1) && s->Serialize32(reinterpret_cast<uint32_t*>(&constraint_param), 1);
}

}  // namespace Vyr
