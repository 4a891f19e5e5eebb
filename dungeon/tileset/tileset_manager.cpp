/*
 * Creates the one tileset manager on first use, passes requests for tilesets to the shared tree
 * loader and turns down reloads.
 */
#include "dungeon/tileset/tileset_manager.h"

#include "engine/core/property.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"

using Vyr::Root;

VYR_IMPLEMENT_CLASS(EmwTilesetManager, "EmwTilesetManager", nullptr, nullptr, nullptr,
                    &EmwTilesetManager::RegisterProperties, VYR_BASE(EmwTilesetManager, Vyr::ResourceManagerBase))

void EmwTilesetManager::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("EmwTilesets", 0, EmwTileset::StaticClass()));
}

EmwTilesetManager* EmwTilesetManager::Get() {
  // The first call goes on to create the manager and put it in the root's group, so the root must
  // exist by then.
  if (EmwTilesetManager* manager = Instance()) return manager;
  auto* manager = new EmwTilesetManager();
  Root::Get()->InsertObject(manager, Root::RESOURCE_MANAGERS);
  return manager;
}

Vyr::Object* EmwTilesetManager::GetResource(const std::string& name, bool addReference, Vyr::Class*) {
  // The class asked for by the caller is ignored; the loader is told to expect a tileset.
  return LoadTreeResource(name, addReference, EmwTileset::StaticClass());
}

bool EmwTilesetManager::ReloadResource(Vyr::Object* resource) {
  if (!resource) return false;
  // The file is opened to tell the two warnings apart. The result is false in both cases.
  Vyr::File* file = Root::Get()->OpenFile(resource->GetName(), true);
  if (!file) {
    Vyr::Log(Vyr::LOG_WARNING, "Reload resource failed for %s %s (file not found)", "EmwTileset",
             resource->GetName().c_str());
    return false;
  }
  file->AddRef();
  file->Release();
  Vyr::Log(Vyr::LOG_WARNING, "Reload resource failed for %s %s", "EmwTileset", resource->GetName().c_str());
  return false;
}
