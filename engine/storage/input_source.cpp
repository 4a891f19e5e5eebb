/*
 * Registers the base class of input sources, with Object as parent.
 */
#include "engine/storage/input_source.h"

#include <algorithm>
#include <list>

#include "engine/storage/input_queue.h"
#include "engine/storage/root.h"

namespace Vyr {

VYR_CLASS(VyrInputSource, Object)

}  // namespace Vyr
