/*
 * Marks a resource's "Name" property read-only, because editing it would leave the manager's table
 * holding the resource under its old name.
 */
#include "engine/storage/resource.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <utility>

#include "engine/core/property.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "engine/storage/basic_serializator.h"
#include "engine/storage/serializator.h"

namespace Vyr {

VYR_CLASS(Resource, Object)

uint32_t Resource::AdjustPropertyFlags(uint32_t flags, Property* property) {
  // A null property leaves the flags as they came.
  if (property && property->GetName() == "Name") flags |= ValueProperty::FLAG_READ_ONLY;
  return flags;
}

}  // namespace Vyr
