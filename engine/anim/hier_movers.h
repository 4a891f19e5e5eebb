#pragma once
// What the framework's own movers (the colorizer, the idle bob and the walk bob) share: the part a
// mover's record refers to and the colour record.
#include "engine/anim/hier_body_part.h"
#include "engine/anim/hier_mover.h"
#include "engine/core/geometry.h"

namespace Vyr {

namespace HierMoversShared {

// The body part a record draws, or null.
const HierBodyPart* PartOfRecord(HierHierarchyInstance* instance, const HierDrawRecord& record);
bool SerializeColor(ObjectSerializator* s, Color& color);

}  // namespace HierMoversShared

}  // namespace Vyr
