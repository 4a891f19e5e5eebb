/*
 * Registers LogOutput, the abstract base of the log's destinations, as a class derived from
 * Object.
 */
#include "engine/storage/log_output.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <unistd.h>

#include "engine/core/property.h"
#include "engine/storage/root.h"
#include "engine/storage/simple_file.h"

namespace Vyr {

VYR_CLASS(LogOutput, Object)

}  // namespace Vyr
