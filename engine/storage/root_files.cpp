#include "engine/storage/root.h"

namespace Vyr {

// Package mounting and string loading arrive with the file and package kinds.
Package* CreateBuiltInPackage() { return nullptr; }

}  // namespace Vyr
