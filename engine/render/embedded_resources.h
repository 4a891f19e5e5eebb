#pragma once
// Access to the resources built into the executable.
#include <cstddef>

namespace Vyr {

// The executable's built-in resources, by id. 110 is the renderer's effect text.
constexpr int kEffectResourceId = 110;
bool FindEmbeddedResource(int id, const void** data, size_t* size);

}  // namespace Vyr
