#include "engine/app/script_provider_base.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"

namespace Vyr {

VYR_CLASS(ScriptProviderBase, Object)

}  // namespace Vyr
