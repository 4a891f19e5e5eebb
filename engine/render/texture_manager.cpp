/*
 * Finds textures by name and decides who holds a reference to them. FindTexture turns the null
 * texture into a null pointer, while GetKeptTexture goes through KeepLoaded to add a reference of
 * the manager's own, separate from the one the caller must release.
 */
#include "engine/render/texture_manager.h"

#include "engine/core/property.h"
#include "engine/storage/root.h"

namespace Vyr {

void TextureManager::RegisterProperties(CppClass* cls) {
  cls->AddGroupProperty(new GroupProperty("Textures", 0, Texture::StaticClass()));
}

VYR_IMPLEMENT_CLASS(TextureManager, "TextureManager", nullptr, nullptr, nullptr, &TextureManager::RegisterProperties,
                    VYR_BASE(TextureManager, ResourceManagerBase), VYR_BASE(TextureManager, IPreviewable))

TextureManager::TextureManager() = default;

TextureManager* TextureManager::Get() {
  if (TextureManager* manager = Instance()) return manager;
  auto* manager = new TextureManager();
  Root::Get()->InsertObject(manager, Root::RESOURCE_MANAGERS);
  return manager;
}

Texture* TextureManager::GetTexture(const std::string& name, bool addReference) {
  return Cast<Texture>(GetResource(name, addReference, Texture::StaticClass()));
}

Texture* TextureManager::FindTexture(const std::string& name) {
  Texture* texture = Get()->GetTexture(name, false);
  // Peeking avoids the extra reference that GetNullTexture would add.
  return texture == Texture::PeekNullTexture() ? nullptr : texture;
}

Texture* TextureManager::GetKeptTexture(const std::string& name) {
  Texture* texture = GetTexture(name, true);
  KeepLoaded(texture);
  return texture;
}

void TextureManager::KeepLoaded(Texture* texture) {
  // The lookup by name must give back this very object, so another texture that merely shares the
  // name is passed over.
  if (texture && texture != Texture::PeekNullTexture() && Lookup(texture->GetName(), false) == texture)
    KeepOnce(texture);
}

}  // namespace Vyr
