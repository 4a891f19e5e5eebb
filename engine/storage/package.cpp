#include "engine/storage/package.h"

namespace Vyr {

VYR_IMPLEMENT_CLASS(Package, "Package", nullptr, nullptr, nullptr, nullptr, VYR_BASE(Package, Object))

}  // namespace Vyr
