#pragma once
// A fresh root with an in-memory package for tileset files, textures that the texture manager hands
// out by name, and object trees written and read with the basic serializer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dungeon/tileset/dungeon_builder.h"
#include "dungeon/tileset/prefab.h"
#include "dungeon/tileset/tileset.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/basic_serializator.h"
#include "engine/storage/serializator.h"
#include "tests/engine/render/texture_fixture.h"
#include "tests/support/fresh_root.h"
#include "tests/support/object_records.h"

namespace TilesetTest {

// Counts the opens of each file, so a test sees how often a resource was read.
class CountingPackage : public TextureTest::MemoryPackage {
 public:
  Vyr::File* OpenFile(const std::string& name) override {
    ++opens[name];
    return MemoryPackage::OpenFile(name);
  }
  std::map<std::string, int> opens;
};

inline Vyr::SpriteRecord Sprite(uint16_t w, uint16_t h, int16_t hotX, int16_t hotY, float l = 0, float r = 1,
                                float t = 0, float b = 1) {
  Vyr::SpriteRecord s;
  s.width = w;
  s.height = h;
  s.hotX = hotX;
  s.hotY = hotY;
  s.left = l;
  s.right = r;
  s.top = t;
  s.bottom = b;
  return s;
}

inline Vyr::SpriteRecord Composite(uint32_t first, uint32_t last) {
  Vyr::SpriteRecord s;
  s.composite = 1;
  s.firstPart = first;
  s.lastPart = last;
  return s;
}

using VyrTest::SaveObjectTree;

template <class T>
Vyr::StrongRef<T> LoadTree(const std::vector<uint8_t>& bytes) {
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  file->Bytes() = bytes;
  Vyr::BasicSerializator reader(file.Get());
  Vyr::Object* loaded = reader.LoadHierarchy(nullptr, true, true);
  Vyr::StrongRef<T> held(Vyr::Cast<T>(loaded));
  if (loaded) loaded->Release();
  return held;
}

// Writes and reads back one object tree.
template <class T>
Vyr::StrongRef<T> RoundTrip(T* object) {
  return LoadTree<T>(SaveObjectTree(object));
}

class TilesetFixture : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    package = new CountingPackage;
    root->InsertObject(package, Vyr::Root::PACKAGES);
  }
  // Everything holding textures goes before the root, whose teardown ends the textures.
  void TearDown() override {
    tileset.Reset();
    textures.clear();
    FreshRootTest::TearDown();
  }

  // A texture the texture manager knows under its name, with these sprite records.
  Vyr::Texture* AddTexture(const std::string& name, std::vector<Vyr::SpriteRecord> sprites) {
    auto* texture = new Vyr::Texture(name);
    texture->Sprites() = std::move(sprites);
    textures.emplace_back(texture);
    Vyr::TextureManager::Get()->InsertObject(texture);
    return texture;
  }

  // A builder over a tileset with every switch on and white filter colours, batching on.
  struct Build {
    Build(EmwTileset* tileset, uint32_t seed = 7, bool on = true)
        : random(seed), builder(random, on, on, on, tileset) {
      builder.filterColours.fill(0xFFFFFFFFu);
      builder.batchingSwitch = true;
    }
    Vyr::RandomEngine random;
    EmwDungeonBuilder builder;
  };

  CountingPackage* package = nullptr;
  std::vector<Vyr::StrongRef<Vyr::Texture>> textures;
  Vyr::StrongRef<EmwTileset> tileset{new EmwTileset("t")};
};

// Adds an object to a group of a container and hands back the object.
template <class T>
T* Add(Vyr::Object* container, T* object, Vyr::VyrGroup group = Vyr::VYR_GROUP_DEFAULT) {
  container->InsertObject(object, group, 1);
  return object;
}

}  // namespace TilesetTest
