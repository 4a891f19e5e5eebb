/*
 * Registers the manager class for polygon textures and creates its one instance on demand, placing
 * it among the root's resource managers.
 */
#include "engine/render/polygon_texture_manager.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/render/render_state.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/byte_order.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/pac_file.h"
#include "engine/storage/save_file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/root.h"

namespace Vyr {

// The three nulls stand where PolygonTexture passes its two factories and its manager accessor, so
// this class registers none of them.
VYR_IMPLEMENT_CLASS(PolygonTextureManager, "PolygonTextureManager", nullptr, nullptr, nullptr,
                    &PolygonTextureManager::RegisterProperties, VYR_BASE(PolygonTextureManager, ResourceManagerBase))

void PolygonTextureManager::RegisterProperties(CppClass* cls) {
  cls->AddGroupProperty(new GroupProperty("PolygonTextures", 0, PolygonTexture::StaticClass()));
}

PolygonTextureManager::PolygonTextureManager() = default;

PolygonTextureManager* PolygonTextureManager::Instance() {
  // The base is named in full because this method hides the one it inherits; a plain Instance()
  // would call itself without end. The root must exist before the first call.
  if (PolygonTextureManager* manager = Singleton<PolygonTextureManager>::Instance()) return manager;
  auto* manager = new PolygonTextureManager();
  Root::Get()->InsertObject(manager, Root::RESOURCE_MANAGERS);
  return manager;
}

}  // namespace Vyr
