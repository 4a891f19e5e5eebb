/*
 * Finds the body part behind a draw record and stores colours for the movers.
 */
#include "engine/anim/hier_movers.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/hier_body_part.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/core/object_serializator.h"

namespace Vyr {

namespace HierMoversShared {

// A null instance or an element without a part instance gives null, so callers must test the
// result.
const HierBodyPart* PartOfRecord(HierHierarchyInstance* instance, const HierDrawRecord& record) {
  const HierIBodyPartInstance* part = instance ? instance->PartOf(record.element) : nullptr;
  return part ? part->m_pBodyPart : nullptr;
}

bool SerializeColor(ObjectSerializator* s, Color& color) {
  uint32_t argb = color.argb;
  bool ok = s->Serialize32(&argb, 1);
  color = Color(argb);
  return ok;
}

}  // namespace HierMoversShared

}  // namespace Vyr
