#pragma once
// Textures shared by file name, with the null texture for what cannot be loaded.
#include "engine/core/singleton.h"
#include "engine/render/texture.h"
#include "engine/storage/resource_manager.h"

namespace Vyr {

class TextureManager : public ResourceManager<Texture>, public Singleton<TextureManager>, public IPreviewable {
  VYR_DECLARE_CLASS(TextureManager)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  // The singleton, created on first use and kept in the root's "Resource Managers" group.
  static TextureManager* Get();

  TextureManager();
  // Textures go after everything that draws with them.
  int GetTeardownPriority() override { return 0; }
  // The null texture, with one more reference.
  Object* GetDefaultResource() override { return Texture::GetNullTexture(); }

  // A texture by file name, loading it on first use; the null texture when it cannot be loaded.
  Texture* GetTexture(const std::string& name, bool addReference);
  // A texture by file name without a reference, or null where GetTexture would give the null
  // texture: for what draws nothing rather than the stand-in.
  static Texture* FindTexture(const std::string& name);
  // With a reference for the caller; the manager keeps one of its own once the texture is loaded,
  // so that an atlas every battle draws with is decoded once, not at each battle. What cannot be
  // loaded gives the null texture, and nothing is kept.
  Texture* GetKeptTexture(const std::string& name);
  // The manager keeps a reference of its own to a texture it has loaded, once; the null texture and
  // a texture of another manager are not kept.
  void KeepLoaded(Texture* texture);
};

}  // namespace Vyr
