#pragma once
// The manager that loads tilesets by path, from the first package that opens the file, and shares
// them by reference count.
#include <string>

#include "dungeon/tileset/tileset.h"
#include "engine/core/singleton.h"
#include "engine/storage/resource_manager.h"

class EmwTilesetManager : public Vyr::ResourceManager<EmwTileset>, public Vyr::Singleton<EmwTilesetManager> {
  VYR_DECLARE_CLASS(EmwTilesetManager)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static EmwTilesetManager* Get();
  int GetTeardownPriority() override { return 20; }
  // The tileset of that path: the loaded one, else read from the first package that opens the file.
  Vyr::Object* GetResource(const std::string& name, bool addReference, Vyr::Class* cls = nullptr) override;
  EmwTileset* GetTileset(const std::string& path, bool addReference) {
    return Vyr::Cast<EmwTileset>(GetResource(path, addReference));
  }
  // Tilesets cannot be reloaded.
  bool ReloadResource(Vyr::Object* resource) override;
};
