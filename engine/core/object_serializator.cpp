#include "engine/core/object_serializator.h"

#include "engine/core/class_registry.h"

namespace Vyr {

VYR_IMPLEMENT_CLASS(ObjectSerializator, "ObjectSerializator", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(ObjectSerializator, RefObj))

}  // namespace Vyr
