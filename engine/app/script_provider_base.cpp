/*
 * Registers the script provider class with Object as its base; AddToModule is pure virtual, so
 * each concrete provider decides what text it gives a module.
 */
#include "engine/app/script_provider_base.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/pac_file.h"
#include "engine/storage/save_file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/root.h"

namespace Vyr {

VYR_CLASS(ScriptProviderBase, Object)

}  // namespace Vyr
