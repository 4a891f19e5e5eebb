#pragma once
// The tileset elements that add sprites, geometry and reference points, and the group elements that
// build their children: all of them, at random by weight, by a version channel, or clipped.
#include <cstdint>
#include <vector>

#include "dungeon/tileset/tileset_element.h"
#include "engine/core/geometry.h"
#include "engine/render/graphics_state.h"

class EmwSpriteElement : public EmwTilesetElement {
  VYR_DECLARE_CLASS(EmwSpriteElement)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 2;
  explicit EmwSpriteElement(std::string name = std::string()) : EmwTilesetElement(std::move(name)) {}
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void GetEditorColor(uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a) override;
  // The quads of the sprite on its layer, in a batch of their own; a layer above 9 or a filter
  // colour id above 5 builds nothing.
  void Build(EmwDungeonBuilder& builder) override;
  bool UsesPrefab(EmwPrefab*) override { return false; }
  void Mirror() override { position.x = -position.x; }
  void Translate(int32_t dx, int32_t dy) override {
    position.x += dx;
    position.y += dy;
  }

  uint32_t spriteId = 0;
  Vyr::Point2D<int32_t> position{0, 0};
  Vyr::Point2D<float> scale{1.0f, 1.0f};
  Vyr::Color color{0xFFFFFFFFu};
  uint32_t spriteTag = 1;
  uint8_t layer = 0;
  uint8_t filterColorId = 0;
};

class EmwGeomElement : public EmwTilesetElement {
  VYR_DECLARE_CLASS(EmwGeomElement)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  explicit EmwGeomElement(std::string name = std::string()) : EmwTilesetElement(std::move(name)) {}
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void GetEditorColor(uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a) override;
  // The polyline's edges into the segment list of its kind; a kind above 4 builds nothing.
  void Build(EmwDungeonBuilder& builder) override;
  bool UsesPrefab(EmwPrefab*) override { return false; }
  void Mirror() override;
  void Translate(int32_t dx, int32_t dy) override;
  // The walkable length of a path (kind 1) polyline, its y stretched by the tileset's stride ratio.
  float GetPathLength() override;
  void Reverse();

  std::vector<Vyr::Point2D<int32_t>> points;
  uint8_t kind = 0;
  bool closed = false;
};

class EmwRefPointElement : public EmwTilesetElement {
  VYR_DECLARE_CLASS(EmwRefPointElement)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  explicit EmwRefPointElement(std::string name = std::string()) : EmwTilesetElement(std::move(name)) {}
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void GetEditorColor(uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a) override;
  void Build(EmwDungeonBuilder& builder) override;
  bool UsesPrefab(EmwPrefab*) override { return false; }
  void Mirror() override;
  void Translate(int32_t dx, int32_t dy) override {
    position.x += dx;
    position.y += dy;
  }
  // Keeps the low four bits.
  void SetDirection(uint8_t d) { direction = d & 0x0F; }

  Vyr::Point2D<int32_t> position{0, 0};
  uint8_t direction = 0;
};

class EmwGroupElement : public Vyr::DynGroupHelper<EmwTilesetElement> {
  VYR_DECLARE_CLASS(EmwGroupElement)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  enum Group : Vyr::VyrGroup { ELEMENTS = 0 };
  explicit EmwGroupElement(std::string name = std::string());
  ~EmwGroupElement() override;
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  // A prefab dropped in becomes an instance element of it.
  Vyr::VyrGroup InsertObject(Vyr::Object* object, Vyr::VyrGroup group = Vyr::VYR_GROUP_DEFAULT, uint32_t flags = 0,
                             Vyr::Object* parameter = nullptr) override;
  void Build(EmwDungeonBuilder& builder) override;
  bool UsesPrefab(EmwPrefab* prefab) override;
  void Mirror() override;
  void Translate(int32_t dx, int32_t dy) override;
  float GetPathLength() override;

  Vyr::StdListDynGroup<EmwTilesetElement>& Elements() { return elements_; }

 protected:
  // The group's part of a record: the children handed over, the base record and the group's version.
  bool SerializeGroup(Vyr::ObjectSerializator* serializator);

 private:
  Vyr::StdListDynGroup<EmwTilesetElement> elements_;
};

class EmwElementRandomizer : public EmwGroupElement {
  VYR_DECLARE_CLASS(EmwElementRandomizer)
 public:
  using EmwGroupElement::EmwGroupElement;
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  // One child in the window, chosen by weight with one draw.
  void Build(EmwDungeonBuilder& builder) override;
  float GetPathLength() override;
};

class EmwVersionsElement : public EmwGroupElement {
  VYR_DECLARE_CLASS(EmwVersionsElement)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  using EmwGroupElement::EmwGroupElement;
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void GetEditorColor(uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a) override;
  // The child the tileset's selector of the channel names, counted from the last; a channel above 9
  // builds nothing.
  void Build(EmwDungeonBuilder& builder) override;

  uint8_t channel = 0;
};

class EmwElementClipper : public EmwGroupElement {
  VYR_DECLARE_CLASS(EmwElementClipper)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  using EmwGroupElement::EmwGroupElement;
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void GetEditorColor(uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a) override;
  void Build(EmwDungeonBuilder& builder) override;
  void Mirror() override;
  void Translate(int32_t dx, int32_t dy) override;

  Vyr::Point2D<int32_t> leftTop{-10, -10};
  Vyr::Point2D<int32_t> rightBottom{10, 10};
};

// The quads of one sprite of a texture (a composite's parts, else the sprite itself; an id outside
// the table counts as sprite 0), in tile space around (x, y) with the scale. Empty without sprites.
struct EmwSpriteQuad {
  DX8::Vertex v[4];
};
namespace Vyr {
class Texture;
}
std::vector<EmwSpriteQuad> EmwSpriteQuads(Vyr::Texture* texture, uint32_t spriteId, float x, float y, float scaleX,
                                          float scaleY, uint32_t colour);
// Each channel of `colour` times the filter's, divided by 255.
uint32_t EmwFilterColour(uint32_t colour, uint32_t filter);
