#pragma once
// The resource manager of polygon textures, the textured shapes kept in ".ptx" files.
#include "engine/core/ref_obj.h"
#include "engine/core/singleton.h"
#include "engine/render/polygon_texture.h"
#include "engine/storage/resource_manager.h"

namespace Vyr {

class PolygonTextureManager : public ResourceManager<PolygonTexture>, public Singleton<PolygonTextureManager> {
  VYR_DECLARE_CLASS(PolygonTextureManager)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  // The singleton, created on first use and kept in the root's "Resource Managers" group.
  static PolygonTextureManager* Instance();

  PolygonTextureManager();
  int GetTeardownPriority() override { return 1; }
  Object* GetDefaultResource() override { return PolygonTexture::GetDefault(); }
};

}  // namespace Vyr
