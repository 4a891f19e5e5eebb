#pragma once
#include <cstddef>

namespace Vyr {

// The executable's built-in resources, by id. 110 is the renderer's effect text.
constexpr int kEffectResourceId = 110;
bool FindEmbeddedResource(int id, const void** data, size_t* size);

}  // namespace Vyr
