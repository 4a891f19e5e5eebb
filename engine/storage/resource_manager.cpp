#include "engine/storage/resource_manager.h"

namespace Vyr {

VYR_IMPLEMENT_CLASS(ResourceManagerBase, "ResourceManagerBase", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(ResourceManagerBase, Object))

}  // namespace Vyr
