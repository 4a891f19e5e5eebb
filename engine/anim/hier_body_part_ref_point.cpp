/*
 * Builds parts whose elements serve as reference points, with a stream record that adds just a
 * version byte to the base part's.
 */
#include "engine/anim/hier_body_part_ref_point.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/anim/hier_element_ref_point.h"
#include "engine/core/class_registry.h"
#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "engine/storage/stream_serializator.h"

namespace Vyr {

VYR_CLASS(HierBodyPartRefPoint, HierBodyPart)
VYR_BUILDABLE_FROM_STREAMS(HierBodyPartRefPoint)

void HierBodyPartRefPoint::RegisterProperties(CppClass* cls) {
  cls->AddGroupProperty(new GroupProperty("Elements", 0, HierElementRefPoint::StaticClass()));
}

HierBodyPartRefPoint::HierBodyPartRefPoint(std::string name) : HierBodyPart(std::move(name)) {
  // Any kind other than sprite keeps the part out of the crumble renderer's pieces.
  m_Kind = KIND_REF_POINT;
}

bool HierBodyPartRefPoint::Serialize(ObjectSerializator* s) {
  if (!HierBodyPart::Serialize(s)) return false;
  // Saving writes this 1; loading overwrites it, and another value fails the load.
  uint8_t version = 1;
  return s->SerializeBytes(&version, 1) && version == 1;
}

HierIBodyPartInstance* HierBodyPartRefPoint::CreateInstance() {
  auto* part = new HierBodyPartRefPointInstance();
  part->Bind(this);
  // Set after Bind, so the instance starts at full alpha whatever Bind left there.
  part->m_Alpha = 1.0f;
  return part;
}

}  // namespace Vyr
