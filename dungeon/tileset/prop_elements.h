#pragma once
// Prop elements: each builds one board object at its position relative to the builder's tile
// position (an animated prop, a particle effect, a static sprite, a sound source or a drop catcher)
// and hands it to the builder.
#include <cstdint>
#include <string>
#include <vector>

#include "dungeon/tileset/tileset_element.h"
#include "engine/core/geometry.h"

namespace Vyr {
class HierHierarchy;
class Texture;
}  // namespace Vyr
class EmwDungObj;

// The common part of the prop elements: the object flags exposed bit by bit.
class EmwPropElementBase : public EmwTilesetElement {
 public:
  using EmwTilesetElement::EmwTilesetElement;
  void GetEditorColor(uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a) override;
  bool UsesPrefab(EmwPrefab*) override { return false; }
  void Translate(int32_t dx, int32_t dy) override {
    position.x += dx;
    position.y += dy;
  }
  // World position of the prop in this build: x as is, y stretched by the stride ratio.
  Vyr::Point2D<float> WorldPosition(const EmwDungeonBuilder& builder) const;

  Vyr::Point2D<int32_t> position{0, 0};
};

// A light for a built prop: its flicker phase is drawn from the build's generator when the prop is
// built, so that one seed gives one board, and the record is attached when the object is made. No
// light (and no draw) for a size that is not positive.
struct EmwBuiltLight {
  static EmwBuiltLight Draw(EmwDungeonBuilder& builder, float size, Vyr::Color colour, uint8_t flickerStyle,
                            uint8_t lightFlags);
  // A record from the pool, when there is a light and the pool has one.
  void AttachTo(EmwDungObj* object) const;

  float size = 0;
  double clock = 0;  // the flicker clock's fraction of its range
  Vyr::Color colour;
  uint8_t flickerStyle = 0;
  uint8_t lightFlags = 0;
};

class EmwHierPropElement : public EmwPropElementBase {
  VYR_DECLARE_CLASS(EmwHierPropElement)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  explicit EmwHierPropElement(std::string name = std::string()) : EmwPropElementBase(std::move(name)) {}
  ~EmwHierPropElement() override;
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void Build(EmwDungeonBuilder& builder) override;
  void Mirror() override;

  Vyr::HierHierarchy* GetHierarchy() const { return hierarchy_; }
  // Takes a reference on the new hierarchy and releases the old one.
  void SetHierarchy(Vyr::HierHierarchy* hierarchy);

  uint32_t objectFlags = 0;
  float radius = 20.0f;
  Vyr::Color lightColor{0xFFFFFFFFu};
  float lightSize = 0.0f;
  uint8_t lightFlicker = 0;
  int8_t direction = -1;

 private:
  Vyr::HierHierarchy* hierarchy_ = nullptr;  // one reference
};

class EmwPartFxElement : public EmwPropElementBase {
  VYR_DECLARE_CLASS(EmwPartFxElement)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  explicit EmwPartFxElement(std::string name = std::string()) : EmwPropElementBase(std::move(name)) {}
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void Build(EmwDungeonBuilder& builder) override;
  void Mirror() override { position.x = -position.x; }

  std::string effectName;
  Vyr::Point2D<float> emitterOffset{0, 0};
  uint32_t objectFlags = 0;
  float radius = 20.0f;
  Vyr::Color lightColor{0xFFFFFFFFu};
  float lightSize = 0.0f;
  uint8_t lightFlicker = 0;
  uint8_t startUpdates = 0;
};

class EmwSpritePropElement : public EmwPropElementBase {
  VYR_DECLARE_CLASS(EmwSpritePropElement)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 7;
  explicit EmwSpritePropElement(std::string name = std::string()) : EmwPropElementBase(std::move(name)) {}
  ~EmwSpritePropElement() override;
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void Build(EmwDungeonBuilder& builder) override;
  void Mirror() override { position.x = -position.x; }

  Vyr::Texture* GetTexture() const { return texture_; }
  void SetTexture(Vyr::Texture* texture);

  Vyr::Point2D<int32_t> offset{0, 0};
  std::vector<uint32_t> spriteIds;
  Vyr::Point2D<float> scale{1.0f, 1.0f};
  float scaleVariation = 0.0f;
  float objRadius = 20.0f;
  uint32_t layerFlags = 8;
  bool wallCollisions = false;
  bool objCollisions = false;
  bool floorTest = true;
  bool noMissileCollisions = true;
  bool serializable = false;

 private:
  Vyr::Texture* texture_ = nullptr;  // one reference
};

class EmwSoundElement : public EmwPropElementBase {
  VYR_DECLARE_CLASS(EmwSoundElement)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 2;
  explicit EmwSoundElement(std::string name = std::string()) : EmwPropElementBase(std::move(name)) {}
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void Build(EmwDungeonBuilder& builder) override;

  // Limited to [0, 100].
  void SetVolume(int32_t value) { volume = value < 0 ? 0 : (value > 100 ? 100 : value); }
  // Never below 0.
  void SetInterval(float value) { interval = value > 0 ? value : 0.0f; }

  std::string soundName;
  int32_t volume = 100;
  float interval = 0.0f;
  float distanceMultiplier = 1.0f;
  bool loop = false;
  bool shared = false;
};

class EmwDropColliderElement : public EmwPropElementBase {
  VYR_DECLARE_CLASS(EmwDropColliderElement)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  explicit EmwDropColliderElement(std::string name = std::string()) : EmwPropElementBase(std::move(name)) {}
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void Build(EmwDungeonBuilder& builder) override;

  Vyr::Point2D<float> size{100.0f, 100.0f};
};
